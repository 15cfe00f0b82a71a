// Cursor, states, events, field rules, indexes, locate, key ranges and filters of MemTable.
#include "shell/data/Collation.h"
#include "shell/data/CsvStream.h"
#include "shell/data/MemTable.h"
#include "shell/data/Schema.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace wb::shell;

namespace {

FieldDef fd(const char* name, FieldType t, QVariant def = {}, int size = 0)
{
    FieldDef f;
    f.name = QString::fromUtf8(name);
    f.type = t;
    f.defaultValue = def;
    f.size = size ? size : (t == FieldType::String ? 40 : 0);
    return f;
}

// A small table: ID, Name, Wert (0..20), Typ, Zone innen, Flag.
Schema smallSchema()
{
    Schema s(QStringLiteral("Klein"));
    s.addField(fd("ID", FieldType::Int32));
    FieldDef name = fd("Name", FieldType::String, {}, 10);
    name.required = true;
    s.addField(name);
    FieldDef wert = fd("Wert", FieldType::Float);
    wert.minValue = 0;
    wert.maxValue = 20;
    s.addField(wert);
    s.addField(fd("Typ", FieldType::Int32, 1));
    s.addField(fd("Zone innen", FieldType::Int32));
    s.addField(fd("Flag", FieldType::Bool, false));
    return s;
}

void add(MemTable& t, int id, const QString& name, QVariant wert = {}, QVariant typ = {}, QVariant zone = {})
{
    ASSERT_TRUE(t.append());
    t.fieldByName(QStringLiteral("ID")).setAsInteger(id);
    t.fieldByName(QStringLiteral("Name")).setAsString(name);
    if (wert.isValid())
        t.fieldByName(QStringLiteral("Wert")).setValue(wert);
    if (typ.isValid())
        t.fieldByName(QStringLiteral("Typ")).setValue(typ);
    if (zone.isValid())
        t.fieldByName(QStringLiteral("Zone innen")).setValue(zone);
    ASSERT_TRUE(t.post());
}

QList<int> ids(MemTable& t)
{
    QList<int> r;
    const quint64 bm = t.bookmark();
    for (t.first(); !t.eof(); t.next())
        r << t.fieldByName(QStringLiteral("ID")).asInteger();
    t.gotoBookmark(bm);
    return r;
}

class MemTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        t.open();
        add(t, 3, QStringLiteral("Cäsar"), 1.5, 2, 5);
        add(t, 1, QStringLiteral("anton"), 10, 1, 7);
        add(t, 2, QStringLiteral("Bertha"), {}, 3, 5);
        add(t, 5, QStringLiteral("Äpfel"), 20, 1, {});
        add(t, 4, QStringLiteral("Berta"), 0, 2, 7);
    }
    MemTable t{smallSchema()};
};

} // namespace

TEST_F(MemTableTest, NavigationInNaturalOrder)
{
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(ids(t), (QList<int>{3, 1, 2, 5, 4}));
    t.first();
    EXPECT_TRUE(t.bof());
    EXPECT_FALSE(t.eof());
    t.prior();
    EXPECT_TRUE(t.bof());
    t.last();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    t.next();
    EXPECT_TRUE(t.eof());
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    t.setRecNo(2);
    EXPECT_EQ(t.recNo(), 2);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("anton"));
}

TEST_F(MemTableTest, InsertGoesBeforeTheCurrentRowAppendAtTheEnd)
{
    t.setRecNo(2);
    ASSERT_TRUE(t.insert());
    t.fieldByName(QStringLiteral("ID")).setAsInteger(9);
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("neu"));
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 9);
    EXPECT_EQ(ids(t), (QList<int>{3, 9, 1, 2, 5, 4}));
}

TEST_F(MemTableTest, EditCancelAndDelete)
{
    t.first();
    ASSERT_TRUE(t.edit());
    EXPECT_EQ(t.state(), DataSetState::Edit);
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("x"));
    ASSERT_TRUE(t.cancel());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Cäsar"));
    // Moving on posts a pending edit.
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Caesar"));
    t.next();
    EXPECT_EQ(t.state(), DataSetState::Browse);
    t.first();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("Caesar"));
    // Delete moves to the next row, or the previous at the end.
    t.setRecNo(2);
    ASSERT_TRUE(t.deleteRecord());
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 2);
    t.last();
    ASSERT_TRUE(t.deleteRecord());
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 5);
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_THROW(t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("y")), EDatabaseError); // not editing
}

// The row current when the delete was asked for goes, whatever the before-delete and
// before-scroll handlers do with the cursor, the order or the rows.
TEST_F(MemTableTest, DeleteRemovesTheRowItWasAskedFor)
{
    t.addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
    struct Case {
        const char* what;
        std::function<void(MemTable&)> beforeDelete, beforeScroll;
        QList<int> left;  // IDs left in index order
        int current;      // ID under the cursor afterwards
    };
    auto locate = [](int id) { return [id](MemTable& x) { x.locate(QStringLiteral("ID"), id); }; };
    const Case cases[] = {
        {"handler moves the cursor", locate(5), {}, {1, 2, 4, 5}, 4},
        {"scroll handler moves the cursor", {}, [](MemTable& x) {
             ScopedDetach<DataSetEvent> d(x.events().beforeScroll);
             x.locate(QStringLiteral("ID"), 1);
         }, {1, 2, 4, 5}, 4},
        {"handler changes the order", [](MemTable& x) { x.setIndexName(QString()); }, {}, {1, 2, 4, 5}, 4},
        {"handler deletes rows after it", [](MemTable& x) {
             ScopedDetach<DataSetEvent> d(x.events().beforeDelete);
             x.locate(QStringLiteral("ID"), 4);
             x.deleteRecord();
             x.locate(QStringLiteral("ID"), 5);
             x.deleteRecord();
         }, {}, {1, 2}, 2},
        {"handler deletes the row itself", [](MemTable& x) {
             ScopedDetach<DataSetEvent> d(x.events().beforeDelete);
             x.deleteRecord();
         }, {}, {1, 2, 4, 5}, 4},
    };
    for (const Case& c : cases) {
        t.setIndexName(QStringLiteral("ID"));
        t.events().beforeDelete = t.events().beforeScroll = nullptr;
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), 3)) << c.what;
        t.events().beforeDelete = c.beforeDelete;
        t.events().beforeScroll = c.beforeScroll;
        EXPECT_TRUE(t.deleteRecord()) << c.what;
        t.events().beforeDelete = t.events().beforeScroll = nullptr;
        EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), c.current) << c.what;
        t.setIndexName(QStringLiteral("ID"));
        EXPECT_EQ(ids(t), c.left) << c.what;
        // put the rows back for the next case
        for (int id : {3, 4, 5})
            if (!t.locate(QStringLiteral("ID"), id))
                add(t, id, QStringLiteral("neu"));
    }
}

// Many rows in one change of the store: each observer hears of them once, the cursor keeps its
// row or takes the one that moves into its place.
TEST(MemTableDeleteRows, MatchesGoInOneChange)
{
    struct Heard : RowObserver {
        int changes = 0, rows = 0;
        void rowsDeleted(RowStore&, const std::vector<Row*>& r, const void*) override
        {
            ++changes;
            rows += int(r.size());
        }
    };
    struct Case {
        const char* what;
        int typ;       // rows of this Typ go (natural order 3 1 2 5 4, Typ 2 1 3 1 2)
        int cursorOn;  // ID under the cursor before
        bool editing;  // the cursor's row is being edited
        QList<int> left;
        int current;   // ID under the cursor afterwards, 0 for none
    } cases[] = {
        {"the cursor's row goes", 1, 1, false, {3, 2, 4}, 2},
        {"rows before the cursor go", 2, 2, false, {1, 2, 5}, 2},
        {"the last rows go", 2, 4, false, {1, 2, 5}, 5},
        {"nothing matches", 9, 2, false, {3, 1, 2, 5, 4}, 2},
        {"an edit is cancelled first", 1, 5, true, {3, 2, 4}, 4},
    };
    for (const Case& c : cases) {
        MemTable t{smallSchema()};
        t.open();
        add(t, 3, QStringLiteral("Cäsar"), 1.5, 2);
        add(t, 1, QStringLiteral("anton"), 10, 1);
        add(t, 2, QStringLiteral("Bertha"), {}, 3);
        add(t, 5, QStringLiteral("Äpfel"), 20, 1);
        add(t, 4, QStringLiteral("Berta"), 0, 2);
        MemTable other(t, smallSchema()); // a second cursor over the same rows
        other.addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
        other.setIndexName(QStringLiteral("ID"));
        ASSERT_TRUE(other.locate(QStringLiteral("ID"), 5));
        Heard heard;
        t.store().addObserver(&heard);
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), c.cursorOn)) << c.what;
        if (c.editing) {
            ASSERT_TRUE(t.edit());
            t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("geändert"));
        }
        const int col = t.storeColumn(t.fieldIndex(QStringLiteral("Typ")));
        const int n = t.deleteRows([&](const Row& r) { return t.store().layout().intAt(r.data(), col) == c.typ; });
        t.store().removeObserver(&heard);
        EXPECT_EQ(n, 5 - c.left.size()) << c.what;
        EXPECT_EQ(heard.changes, n > 0 ? 1 : 0) << c.what;
        EXPECT_EQ(heard.rows, n) << c.what;
        EXPECT_EQ(t.state(), DataSetState::Browse) << c.what;
        EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), c.current) << c.what;
        EXPECT_EQ(ids(t), c.left) << c.what;
        EXPECT_EQ(other.recordCount(), c.left.size()) << c.what;
        const bool fiveLeft = c.left.contains(5);
        EXPECT_EQ(other.fieldByName(QStringLiteral("ID")).asInteger(), fiveLeft ? 5 : c.left.isEmpty() ? 0 : *std::max_element(c.left.begin(), c.left.end()))
            << c.what;
        EXPECT_FALSE(t.locate(QStringLiteral("Name"), QStringLiteral("geändert"))) << c.what;
    }
}

TEST_F(MemTableTest, RequiredFieldRefusedAtPostAndRowStaysInEdit)
{
    ASSERT_TRUE(t.append());
    t.fieldByName(QStringLiteral("ID")).setAsInteger(7);
    try {
        t.post();
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_EQ(e.message(), QStringLiteral("Feld 'Name' muss einen Wert haben."));
    }
    EXPECT_EQ(t.state(), DataSetState::Insert);
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 7);
    // An empty text counts as empty.
    t.fieldByName(QStringLiteral("Name")).setAsString(QString());
    EXPECT_THROW(t.post(), EDatabaseError);
    // The flag can be switched off at run time.
    t.fieldByName(QStringLiteral("Name")).setRequired(false);
    EXPECT_TRUE(t.post());
    EXPECT_EQ(t.recordCount(), 6);
}

TEST_F(MemTableTest, OutOfRangeValueRefusedOnAssignmentKeepsOldValue)
{
    t.first();
    t.edit();
    Field wert = t.fieldByName(QStringLiteral("Wert"));
    try {
        wert.setAsFloat(20.5);
        FAIL();
    } catch (const EDatabaseError& e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("'Wert'"))) << e.what();
        EXPECT_TRUE(e.message().contains(QStringLiteral("20,5"))) << e.what();
    }
    EXPECT_DOUBLE_EQ(wert.asFloat(), 1.5);
    EXPECT_THROW(wert.setValue(QStringLiteral("-1")), EDatabaseError);
    EXPECT_THROW(wert.setAsInteger(21), EDatabaseError);
    wert.setAsFloat(20);
    EXPECT_TRUE(t.post());
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Wert")).asFloat(), 20.0);
}

TEST_F(MemTableTest, ValueConversionsAndNull)
{
    t.setRecNo(3); // Bertha, Wert null
    Field wert = t.fieldByName(QStringLiteral("Wert"));
    EXPECT_TRUE(wert.isNull());
    EXPECT_EQ(wert.asFloat(), 0.0);
    EXPECT_EQ(wert.asString(), QString());
    t.edit();
    wert.setAsString(QStringLiteral("2,5"));
    EXPECT_DOUBLE_EQ(wert.asFloat(), 2.5);
    EXPECT_EQ(wert.asString(), QStringLiteral("2,5"));
    wert.setAsString(QStringLiteral("3.25"));
    EXPECT_DOUBLE_EQ(wert.asFloat(), 3.25);
    wert.setRequired(false);
    t.fieldDef(2).maxValue.reset();
    wert.setAsFloat(1234567.125);
    EXPECT_EQ(wert.asString(), QStringLiteral("1234567,125"));
    EXPECT_THROW(t.fieldByName(QStringLiteral("Typ")).setAsString(QStringLiteral("abc")), EDatabaseError);
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("sehr langer Name")); // size 10
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("sehr lange"));
    wert.clear();
    EXPECT_TRUE(wert.isNull());
    t.post();
    EXPECT_TRUE(t.fieldByName(QStringLiteral("Wert")).isNull());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Flag")).asString(), QStringLiteral("False"));
}

// Numbers of a browsed row are read straight from its block; they must read as from the edit
// buffer, for every numeric type, null or not, and through a view.
TEST(MemTableReads, NumbersReadAlikeFromTheRowTheEditBufferAndAView)
{
    Schema s(QStringLiteral("Zahlen"));
    s.addField(fd("I16", FieldType::Int16));
    s.addField(fd("I32", FieldType::Int32));
    s.addField(fd("I64", FieldType::Int64));
    s.addField(fd("F", FieldType::Float));
    s.addField(fd("B", FieldType::Bool));
    s.addField(fd("D", FieldType::Date));
    s.addField(fd("T", FieldType::String));
    MemTable t(s);
    t.open();
    const QVariantList rows[] = {
        {-7, 123456, qint64(1) << 40, 2.5, true, QDate(2024, 2, 29), QStringLiteral("3,6")},
        {0, -1, qint64(-5), -0.5, false, QDate(1899, 12, 30), QStringLiteral("abc")},
        {QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
    };
    for (const QVariantList& r : rows) {
        ASSERT_TRUE(t.append());
        for (int f = 0; f < t.fieldCount(); ++f)
            t.field(f).setValue(r[f]);
        ASSERT_TRUE(t.post());
    }
    struct Read {
        bool null;
        double f;
        qint64 i;
        bool b;
        bool operator==(const Read&) const = default;
    };
    const auto read = [](MemTable& m, int f) {
        Field x = m.field(f);
        return Read{x.isNull(), x.asFloat(), x.asLargeInt(), x.asBoolean()};
    };
    MemTable view(t, s);
    view.open();
    for (int row = 1; row <= 3; ++row) {
        t.setRecNo(row);
        view.setRecNo(row);
        for (int f = 0; f < t.fieldCount(); ++f) {
            const Read browsed = read(t, f);
            EXPECT_TRUE(browsed == read(view, f)) << "row " << row << ", field " << f;
            ASSERT_TRUE(t.edit());
            EXPECT_TRUE(browsed == read(t, f)) << "row " << row << ", field " << f;
            t.cancel();
        }
    }
    t.setRecNo(1);
    EXPECT_EQ(t.field(0).asLargeInt(), -7);
    EXPECT_EQ(t.field(2).asLargeInt(), qint64(1) << 40);
    EXPECT_DOUBLE_EQ(t.field(3).asFloat(), 2.5);
    EXPECT_EQ(t.field(3).asLargeInt(), 3); // rounded
    EXPECT_TRUE(t.field(4).asBoolean());
    EXPECT_DOUBLE_EQ(t.field(6).asFloat(), 3.6);
    t.emptyTable();
    for (int f = 0; f < t.fieldCount(); ++f)
        EXPECT_TRUE(read(t, f) == (Read{true, 0, 0, false})) << "empty table, field " << f;
}

TEST_F(MemTableTest, EventsFireInOrderAndAbortCancels)
{
    QStringList log;
    auto& ev = t.events();
    ev.beforeInsert = [&](MemTable&) { log << "BeforeInsert"; };
    ev.onNewRecord = [&](MemTable& m) {
        log << "NewRecord";
        m.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("vorgabe"));
    };
    ev.afterInsert = [&](MemTable&) { log << "AfterInsert"; };
    ev.beforePost = [&](MemTable&) { log << "BeforePost"; };
    ev.afterPost = [&](MemTable&) { log << "AfterPost"; };
    ev.beforeEdit = [&](MemTable&) { log << "BeforeEdit"; };
    ev.afterEdit = [&](MemTable&) { log << "AfterEdit"; };
    ev.beforeCancel = [&](MemTable&) { log << "BeforeCancel"; };
    ev.afterCancel = [&](MemTable&) { log << "AfterCancel"; };
    ev.beforeDelete = [&](MemTable&) { log << "BeforeDelete"; };
    ev.afterDelete = [&](MemTable&) { log << "AfterDelete"; };
    ev.afterScroll = [&](MemTable&) { log << "AfterScroll"; };
    t.fieldByName(QStringLiteral("Typ")).onChange() = [&](Field& f) { log << "Change " + f.asString(); };

    ASSERT_TRUE(t.append());
    t.fieldByName(QStringLiteral("Typ")).setAsInteger(8);
    ASSERT_TRUE(t.post());
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("vorgabe"));
    ASSERT_TRUE(t.edit());
    ASSERT_TRUE(t.cancel());
    ASSERT_TRUE(t.deleteRecord());
    EXPECT_EQ(log, (QStringList{"BeforeInsert", "NewRecord", "AfterInsert", "AfterScroll", "Change 8", "BeforePost",
                                "AfterPost", "BeforeEdit", "AfterEdit", "BeforeCancel", "AfterCancel", "BeforeDelete",
                                "AfterDelete", "AfterScroll"}));

    // A silent abort cancels the operation and leaves the table as it was.
    ev.beforeDelete = [](MemTable&) { abortOperation(); };
    EXPECT_FALSE(t.deleteRecord());
    EXPECT_EQ(t.recordCount(), 5);
    ev.beforeEdit = [](MemTable&) { abortOperation(); };
    EXPECT_FALSE(t.edit());
    EXPECT_EQ(t.state(), DataSetState::Browse);
    ev.onNewRecord = [](MemTable&) { abortOperation(); };
    EXPECT_FALSE(t.append());
    EXPECT_EQ(t.state(), DataSetState::Browse);
    EXPECT_EQ(t.recordCount(), 5);
    ev.onNewRecord = nullptr;
    ev.beforePost = [](MemTable&) { abortOperation(); };
    t.append();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("z"));
    EXPECT_FALSE(t.post());
    EXPECT_EQ(t.state(), DataSetState::Insert);
}

TEST_F(MemTableTest, ScopedDetachRestoresTheHandlerAlsoOnException)
{
    int calls = 0;
    Field typ = t.fieldByName(QStringLiteral("Typ"));
    // A handler that writes the field it watches detaches itself first.
    typ.onChange() = [&](Field& f) {
        ++calls;
        ScopedDetach<FieldEvent> guard(f.onChange());
        f.setAsInteger(f.asInteger() * 10);
    };
    t.first();
    t.edit();
    typ.setAsInteger(4);
    EXPECT_EQ(typ.asInteger(), 40);
    EXPECT_EQ(calls, 1);
    try {
        ScopedDetach<FieldEvent> guard(typ.onChange());
        EXPECT_FALSE(typ.onChange());
        throw std::runtime_error("x");
    } catch (const std::runtime_error&) {
    }
    EXPECT_TRUE(bool(typ.onChange()));
    typ.setAsInteger(2);
    EXPECT_EQ(typ.asInteger(), 20);
}

TEST_F(MemTableTest, IndexesOrderRowsAndCursorFollowsAPostedRow)
{
    t.addIndex(QStringLiteral("Name"), QStringLiteral("Name"));
    t.addIndex(QStringLiteral("TypDesc"), QStringLiteral("Typ;ID"), {true, false});
    t.setIndexName(QStringLiteral("Name"));
    // German collation: "Äpfel" with the a's, "anton" before "Bertha", "Berta" before "Bertha".
    EXPECT_EQ(ids(t), (QList<int>{1, 5, 4, 2, 3}));
    t.setIndexName(QStringLiteral("TypDesc"));
    EXPECT_EQ(ids(t), (QList<int>{2, 4, 3, 5, 1}));
    t.setIndexName(QStringLiteral("Name"));
    ASSERT_TRUE(t.locate(QStringLiteral("ID"), 1));
    t.edit();
    t.fieldByName(QStringLiteral("Name")).setAsString(QStringLiteral("Zeppelin"));
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_EQ(t.recNo(), 5);
    EXPECT_THROW(t.setIndexName(QStringLiteral("Fehlt")), EDatabaseError);
    t.setIndexName(QString());
    EXPECT_EQ(ids(t), (QList<int>{3, 1, 2, 5, 4}));
}

// A posted row goes after the rows of an equal key, also when its key did not change; a row whose
// key still fits between its neighbours keeps its place, and the cursor stays on the posted row.
TEST_F(MemTableTest, PostedRowsKeepOrMoveTheirPlaceInTheIndex)
{
    t.addIndex(QStringLiteral("Typ"), QStringLiteral("Typ"));
    t.setIndexName(QStringLiteral("Typ"));
    ASSERT_EQ(ids(t), (QList<int>{1, 5, 3, 4, 2}));
    struct Case {
        int id;
        const char* field;
        QVariant value;
        QList<int> order;
        bool filterFirst = false; // switch the filter "Flag = 0" on before this case
    } const cases[] = {
        {5, "Wert", 3.0, {1, 5, 3, 4, 2}},  // last of its equal keys: stays
        {1, "Wert", 4.0, {1, 5, 3, 4, 2}},  // an equal key to the right: stays before it
        {2, "Wert", 5.0, {1, 5, 3, 4, 2}},  // last row: stays
        {4, "Typ", 2, {1, 5, 3, 4, 2}},     // same key written again
        {3, "Typ", 1, {1, 5, 3, 4, 2}},     // new key equal to its left neighbour's: stays
        {4, "Typ", 0, {4, 1, 5, 3, 2}},     // new smaller key
        {5, "Typ", 9, {4, 1, 3, 2, 5}},     // new greatest key
        {2, "Wert", 6.0, {4, 3, 1, 2, 5}, true}, // filter on (rebuilt order: equal keys as inserted)
        {1, "Flag", true, {4, 3, 2, 5}},    // stops matching: leaves the view
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.field);
        if (c.filterFirst) {
            t.setFilter(QStringLiteral("Flag = 0"));
            t.setFiltered(true);
        }
        ASSERT_TRUE(t.locate(QStringLiteral("ID"), c.id));
        t.edit();
        t.fieldByName(QString::fromUtf8(c.field)).setValue(c.value);
        t.post();
        if (c.order.contains(c.id)) {
            EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), c.id);
        }
        EXPECT_EQ(ids(t), c.order);
    }
}

TEST_F(MemTableTest, CaseInsensitiveIndexAndLocateOptions)
{
    t.addIndex(QStringLiteral("NameCI"), QStringLiteral("Name"), {false, true});
    t.setIndexName(QStringLiteral("NameCI"));
    EXPECT_TRUE(t.locate(QStringLiteral("Name"), QStringLiteral("ANTON"), {true, false}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 1);
    EXPECT_FALSE(t.locate(QStringLiteral("Name"), QStringLiteral("ANTON")));
    EXPECT_TRUE(t.locate(QStringLiteral("Name"), QStringLiteral("bert"), {true, true}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 4);
}

TEST_F(MemTableTest, LocateLookupAndFindNearest)
{
    EXPECT_TRUE(t.locate(QStringLiteral("Typ;Zone innen"), {2, 7}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 4);
    EXPECT_TRUE(t.locate(QStringLiteral("wert"), QStringLiteral("1,5")));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 3);
    EXPECT_TRUE(t.locate(QStringLiteral("Zone innen"), QVariant()));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 5);
    const int before = t.recNo();
    EXPECT_FALSE(t.locate(QStringLiteral("ID"), 42));
    EXPECT_FALSE(t.locate(QStringLiteral("ID"), QStringLiteral("kein")));
    EXPECT_EQ(t.recNo(), before);
    EXPECT_THROW(t.locate(QStringLiteral("Fehlt"), 1), EDatabaseError);

    EXPECT_EQ(t.lookup(QStringLiteral("ID"), {2}, QStringLiteral("Name")).toString(), QStringLiteral("Bertha"));
    EXPECT_EQ(t.lookup(QStringLiteral("ID"), {2}, QStringLiteral("Name;Typ")).toList(), (QVariantList{QStringLiteral("Bertha"), 3}));
    EXPECT_FALSE(t.lookup(QStringLiteral("ID"), {99}, QStringLiteral("Name")).isValid());
    EXPECT_EQ(t.recNo(), before);

    EXPECT_THROW(t.findNearest({3}), EDatabaseError); // no index
    t.addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
    t.setIndexName(QStringLiteral("ID"));
    for (int i = 10; i < 100; i += 10)
        add(t, i, QStringLiteral("n%1").arg(i));
    EXPECT_TRUE(t.findNearest({33}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 40);
    EXPECT_TRUE(t.findNearest({1000}));
    EXPECT_EQ(t.fieldByName(QStringLiteral("ID")).asInteger(), 90);
    EXPECT_TRUE(t.locate(QStringLiteral("ID"), 60)); // binary search on the index
    EXPECT_EQ(t.fieldByName(QStringLiteral("Name")).asString(), QStringLiteral("n60"));
}

TEST_F(MemTableTest, KeyRangeLimitsNavigationLocateAndIsPerTable)
{
    t.addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
    EXPECT_THROW(t.setRange({2}, {4}), EDatabaseError); // no current index
    t.setIndexName(QStringLiteral("ID"));
    t.setRange({2}, {4});
    EXPECT_TRUE(t.rangeActive());
    EXPECT_EQ(ids(t), (QList<int>{2, 3, 4}));
    EXPECT_FALSE(t.locate(QStringLiteral("ID"), 5));
    EXPECT_FALSE(t.locate(QStringLiteral("Name"), QStringLiteral("anton")));
    // A row appended outside the range is stored but not shown.
    add(t, 9, QStringLiteral("neun"));
    EXPECT_EQ(t.recordCount(), 3);
    EXPECT_EQ(t.store().rowCount(), 6u);
    t.setRange({4}, {});
    EXPECT_EQ(ids(t), (QList<int>{4, 5, 9}));
    t.cancelRange();
    EXPECT_EQ(t.recordCount(), 6);
}

TEST(MemTableZones, BoundaryZonesHiddenByTheKeyRange)
{
    auto z = MemTable::create(QStringLiteral("ZonenTabelle"));
    z->open();
    z->setIndexName(QStringLiteral("ID"));
    const char* names[] = {"Außenluft", "Erdreich", "Unbeheizt (extern)", "Beheizt (extern)"};
    for (int id = 0; id < 4; ++id) {
        z->append();
        z->fieldByName(QStringLiteral("ID")).setAsInteger(id);
        z->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QString::fromUtf8(names[id]));
        z->post();
    }
    z->setRange({4}, {10000000});
    z->append();
    z->fieldByName(QStringLiteral("ID")).setAsInteger(5);
    z->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Wohnbereich"));
    z->post();
    EXPECT_EQ(z->recordCount(), 1);
    EXPECT_DOUBLE_EQ(z->fieldByName(QStringLiteral("Luftwechsel")).asFloat(), 0.7);
}

TEST(MemTableFlaechen, OrderedByZoneInnenFromCreationOn)
{
    auto f = MemTable::create(QStringLiteral("FlaechenTabelle"));
    EXPECT_EQ(f->indexName(), QStringLiteral("ZI"));
    f->open();
    for (int zone : {7, 5, 6}) {
        f->append();
        f->fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Wand"));
        f->fieldByName(QStringLiteral("Flaeche")).setAsFloat(1);
        f->fieldByName(QStringLiteral("Zone innen")).setAsInteger(zone);
        f->post();
    }
    QList<int> zones;
    for (f->first(); !f->eof(); f->next())
        zones << f->fieldByName(QStringLiteral("Zone innen")).asInteger();
    EXPECT_EQ(zones, (QList<int>{5, 6, 7}));
    f->append();
    EXPECT_EQ(f->fieldByName(QStringLiteral("Bauteiltyp")).asInteger(), 1);
    EXPECT_EQ(f->fieldByName(QStringLiteral("Zone innen")).asInteger(), 5);
    f->cancel();
}

TEST_F(MemTableTest, ExpressionFilters)
{
    const struct {
        const char* filter;
        QList<int> ids;
    } cases[] = {
        {"Typ = '2'", {3, 4}},
        {"Typ ='1'", {1, 5}},
        {"Typ=3 and ID=2", {2}},
        {"[Zone innen] = 5", {3, 2}},
        {"[Zone innen] IS NULL", {5}},
        {"[Zone innen] is not null and not (Typ = 1)", {3, 2, 4}},
        {"ID < 3", {1, 2}},
        {"(ID > 3) OR (Typ = 3)", {2, 5, 4}},
        {"Typ <> 1", {3, 2, 4}},
        {"Wert >= 10", {1, 5}},
        {"Flag = 0", {3, 1, 2, 5, 4}},
        {"Name = 'Bertha'", {2}},
        {"Name = 'bertha'", {}},
        {"Typ = 'x'", {}},
        {"ID <= Typ", {1, 2}},
    };
    t.setFiltered(true);
    for (const auto& c : cases) {
        t.setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(ids(t), c.ids) << c.filter;
    }
    t.setFilterCaseInsensitive(true);
    t.setFilter(QStringLiteral("Name = 'BERTHA'"));
    EXPECT_EQ(ids(t), QList<int>{2});
    // Filter off shows all rows again; a row that stops matching leaves the view.
    t.setFilterCaseInsensitive(false);
    t.setFilter(QStringLiteral("Typ = 2"));
    t.first();
    t.edit();
    t.fieldByName(QStringLiteral("Typ")).setAsInteger(1);
    t.post();
    EXPECT_EQ(ids(t), QList<int>{4});
    t.setFiltered(false);
    EXPECT_EQ(t.recordCount(), 5);

    for (const char* bad : {"Typ = ", "Fehlt = 1", "(Typ = 1", "Typ = 'abc", "Typ ! 1", "1 = 1"})
        EXPECT_THROW(t.setFilter(QString::fromUtf8(bad)), EDatabaseError) << bad;
}

TEST(MemTableCalc, CalculatedOnDemandAndInternalCalculatedKeptWithTheRow)
{
    Schema s(QStringLiteral("Fenster"));
    s.addField(fd("Flaeche", FieldType::Float));
    s.addField(fd("Faktor", FieldType::Int32));
    FieldDef ges = fd("Gesamtflaeche", FieldType::Float);
    ges.kind = FieldKind::InternalCalc;
    s.addField(ges);
    FieldDef label = fd("Label", FieldType::String);
    label.kind = FieldKind::Calculated;
    s.addField(label);
    MemTable t(s);
    int calcs = 0;
    t.events().onCalcFields = [&](MemTable& m) {
        ++calcs;
        m.fieldByName(QStringLiteral("Gesamtflaeche")).setAsFloat(m.fieldByName(QStringLiteral("Faktor")).asInteger()
                                                                  * m.fieldByName(QStringLiteral("Flaeche")).asFloat());
        m.fieldByName(QStringLiteral("Label")).setAsString(QStringLiteral("F=%1").arg(m.fieldByName(QStringLiteral("Flaeche")).asString()));
    };
    t.setAutoCalcFields(false);
    t.open();
    for (const auto& [area, factor] : {std::pair<double, QVariant>{2.5, 3}, {2.5, QVariant()}}) {
        t.append();
        t.fieldByName(QStringLiteral("Flaeche")).setAsFloat(area);
        t.fieldByName(QStringLiteral("Faktor")).setValue(factor);
        t.post();
    }
    t.first();
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Gesamtflaeche")).asFloat(), 7.5);
    EXPECT_EQ(t.fieldByName(QStringLiteral("Label")).asString(), QStringLiteral("F=2,5"));
    t.next();
    EXPECT_DOUBLE_EQ(t.fieldByName(QStringLiteral("Gesamtflaeche")).asFloat(), 0.0);
    // The kept value serves filters and indexes.
    t.setFilter(QStringLiteral("Gesamtflaeche > 1"));
    t.setFiltered(true);
    EXPECT_EQ(t.recordCount(), 1);
    EXPECT_THROW(t.setFilter(QStringLiteral("Label = 'x'")), EDatabaseError);
    t.edit();
    EXPECT_THROW(t.fieldByName(QStringLiteral("Label")).setAsString(QStringLiteral("x")), EDatabaseError);
    t.cancel();
    EXPECT_GT(calcs, 0);
}

TEST(MemTableAutoInc, NumbersFromTheStartValue)
{
    Schema s(QStringLiteral("A"));
    s.addField(fd("Nr", FieldType::AutoInc));
    s.addField(fd("Text", FieldType::String));
    s.autoIncStart = 1;
    MemTable t(s);
    t.open();
    for (int i = 0; i < 3; ++i) {
        t.append();
        t.post();
    }
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nr")).asInteger(), 3);
    t.emptyTable();
    t.append();
    t.post();
    EXPECT_EQ(t.fieldByName(QStringLiteral("Nr")).asInteger(), 1);
}

TEST(MemTableReadOnly, ReadOnlyTableAndFieldRefuseChanges)
{
    MemTable t(smallSchema());
    t.open();
    add(t, 1, QStringLiteral("a"));
    t.fieldByName(QStringLiteral("ID")).setReadOnly(true);
    t.edit();
    EXPECT_THROW(t.fieldByName(QStringLiteral("ID")).setAsInteger(2), EDatabaseError);
    t.cancel();
    t.setReadOnly(true);
    EXPECT_THROW(t.edit(), EDatabaseError);
    EXPECT_THROW(t.append(), EDatabaseError);
    EXPECT_THROW(t.deleteRecord(), EDatabaseError);
}

TEST(MemTableOpen, OpenEventsAndAbortKeepTheTableClosed)
{
    MemTable t(smallSchema());
    QStringList log;
    t.events().beforeOpen = [&](MemTable&) { log << "BeforeOpen"; abortOperation(); };
    t.open();
    EXPECT_FALSE(t.active());
    EXPECT_THROW(t.first(), EDatabaseError);
    t.events().beforeOpen = [&](MemTable&) { log << "BeforeOpen"; };
    t.events().afterOpen = [&](MemTable& m) { log << QStringLiteral("AfterOpen %1").arg(m.recordCount()); };
    t.open();
    EXPECT_TRUE(t.active());
    EXPECT_EQ(log, (QStringList{"BeforeOpen", "BeforeOpen", "AfterOpen 0"}));
    EXPECT_TRUE(t.eof());
    add(t, 1, QStringLiteral("a"));
    t.close();
    EXPECT_EQ(t.store().rowCount(), 0u); // closing a table that owns its rows empties it
}

TEST(GermanCollation, OrdersLikeTheGermanLocale)
{
    const struct {
        const char* a;
        const char* b;
        bool ci;
        int sign;
    } cases[] = {
        {"Äpfel", "Apfelsine", false, -1}, // umlaut sorts with its base letter
        {"Apfel", "Äpfel", false, -1},     // then the plain letter first
        {"apfel", "Apfel", false, -1},     // then lower case first
        {"apfel", "Apfel", true, 0},
        {"Äpfel", "äpfel", true, 0},
        {"Äpfel", "apfel", true, 1},       // accents still count when case does not
        {"Straße", "Strasse", false, 1},   // "ß" as "ss", after it
        {"Straße", "Strasze", false, -1},
        {"Zone 10", "Zone 9", false, -1},
        {"b", "Z", false, -1},
        {"", "a", false, -1},
        {"Müller", "Mueller", false, 1},
    };
    for (const auto& c : cases) {
        const int r = germanCompare(QByteArrayView(c.a), QByteArrayView(c.b), c.ci);
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << c.a << " / " << c.b;
        const int back = germanCompare(QByteArrayView(c.b), QByteArrayView(c.a), c.ci);
        EXPECT_EQ((back > 0) - (back < 0), -c.sign) << c.b << " / " << c.a;
    }
}

TEST(MemTableViews, ViewSharesRowsWithItsOwnCursorDefaultsAndFields)
{
    auto table = MemTable::create(QStringLiteral("FlaechenTabelle"));
    table->open();
    MemTable calc(*table, SchemaCatalog::shipped().schema(QStringLiteral("CalcFlaechenTabelle")));
    ASSERT_TRUE(calc.active());
    ASSERT_TRUE(calc.append()); // Bauteilname is not required in the view
    EXPECT_EQ(calc.fieldByName(QStringLiteral("Zone innen")).asInteger(), 3);
    EXPECT_EQ(calc.fieldByName(QStringLiteral("Bauteiltyp")).asInteger(), 0);
    calc.fieldByName(QStringLiteral("ID")).setAsInteger(1);
    ASSERT_TRUE(calc.post());
    ASSERT_TRUE(table->append());
    EXPECT_EQ(table->fieldByName(QStringLiteral("Zone innen")).asInteger(), 5);
    EXPECT_EQ(table->fieldByName(QStringLiteral("Bauteiltyp")).asInteger(), 1);
    table->fieldByName(QStringLiteral("ID")).setAsInteger(2);
    table->fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Wand"));
    table->fieldByName(QStringLiteral("Flaeche")).setAsFloat(4);
    ASSERT_TRUE(table->post());
    EXPECT_EQ(table->recordCount(), 2);
    EXPECT_EQ(calc.recordCount(), 2);

    // Own index and filter; a change through the table is seen through the view at once.
    calc.addIndex(QStringLiteral("ID"), QStringLiteral("ID"));
    calc.setIndexName(QStringLiteral("ID"));
    calc.setFilter(QStringLiteral("Flaeche > 1"));
    calc.setFiltered(true);
    EXPECT_EQ(calc.recordCount(), 1);
    table->first(); // ZI order: zone 3 first
    EXPECT_EQ(table->fieldByName(QStringLiteral("ID")).asInteger(), 1);
    table->edit();
    table->fieldByName(QStringLiteral("Flaeche")).setAsFloat(9);
    EXPECT_THROW(table->post(), EDatabaseError); // the table's own rule: Bauteilname required
    table->fieldByName(QStringLiteral("Bauteilname")).setAsString(QStringLiteral("Dach"));
    ASSERT_TRUE(table->post());
    EXPECT_EQ(calc.recordCount(), 2);
    calc.first();
    EXPECT_DOUBLE_EQ(calc.fieldByName(QStringLiteral("Flaeche")).asFloat(), 9.0);
    calc.last();
    ASSERT_TRUE(calc.deleteRecord());
    EXPECT_EQ(table->recordCount(), 1);
    EXPECT_EQ(table->fieldByName(QStringLiteral("ID")).asInteger(), 1);

    // A view with fewer fields reads and streams only its own.
    auto energy = MemTable::create(QStringLiteral("EnergieTabelle"));
    energy->open();
    MemTable lookup(*energy, SchemaCatalog::shipped().schema(QStringLiteral("EnergieLookup")));
    energy->append();
    energy->fieldByName(QStringLiteral("ID")).setAsInteger(4);
    energy->fieldByName(QStringLiteral("Funktion")).setAsInteger(1);
    energy->fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Gesamtbereich"));
    energy->fieldByName(QStringLiteral("Angf")).setAsFloat(12);
    energy->post();
    EXPECT_FALSE(lookup.findField(QStringLiteral("Angf")).isValid());
    ASSERT_TRUE(lookup.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(lookup.fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Gesamtbereich"));
    EXPECT_EQ(lookup.fieldByName(QStringLiteral("MonthlyValuesList")).index(), 61);
    lookup.edit();
    lookup.fieldByName(QStringLiteral("Bezeichnung")).setAsString(QStringLiteral("Bereich"));
    lookup.post();
    energy->first();
    EXPECT_DOUBLE_EQ(energy->fieldByName(QStringLiteral("Angf")).asFloat(), 12.0); // kept
    const QByteArray s = saveTableStream(lookup, CsvStreamFormat::kbmCSVStreamFormat());
    EXPECT_FALSE(s.contains("Angf"));
    EXPECT_TRUE(s.contains("\"Bereich\""));
    EXPECT_EQ(energy->fieldByName(QStringLiteral("Bezeichnung")).asString(), QStringLiteral("Bereich"));
}

TEST(MemTableFilter, NumberLiteralAgainstATextField)
{
    Schema s(QStringLiteral("PLZ"));
    s.addField(fd("Postleitzahl", FieldType::String, {}, 5));
    s.addField(fd("Ortsname", FieldType::String));
    MemTable t(s);
    t.open();
    for (const char* plz : {"12345", "01067", "12346"}) {
        t.append();
        t.field(0).setAsString(QString::fromUtf8(plz));
        t.post();
    }
    t.setFilter(QStringLiteral("Postleitzahl=12345"));
    t.setFiltered(true);
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.field(0).asString(), QStringLiteral("12345"));
    t.setFilter(QStringLiteral("Postleitzahl='01067'"));
    EXPECT_EQ(t.recordCount(), 1);
}
