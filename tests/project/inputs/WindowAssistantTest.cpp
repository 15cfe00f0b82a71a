#include "InputsFixture.h"
#include "project/inputs/WindowAssistant.h"
#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>
#include <QFile>
#include <cmath>

using namespace wb::project;
using namespace wbtest::inputs;
using wb::shell::Field;

namespace {

std::vector<TWindowType> shippedTypes()
{
    QFile f(QStringLiteral(WB_RESOURCE_DIR "/ftyp.adb"));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly));
    return ReadWindowTypes(f.readAll());
}

TAssistantDims dims(float b, float h1, float h2 = 0, float d1 = 0, float d3 = 0)
{
    TAssistantDims d{};
    d[1] = b;
    d[2] = h1;
    d[3] = h2;
    d[5] = d1;
    d[7] = d3;
    return d;
}

} // namespace

TEST(WindowAssistantCatalogue, ShippedTypesComputeTheirGeometry)
{
    const std::vector<TWindowType> types = shippedTypes();
    ASSERT_EQ(types.size(), 5u);
    // b 1.23, h1 1.48 (h2 0.5 for the top light, 1.8 for the sloped top), frame 0.1, mullion 0.08
    const double areas[] = {1.23 * 1.48, 1.23 * 1.48, 1.23 * (1.48 + 0.5), 1.23 * 1.48, 1.23 * (1.48 + 1.8) / 2};
    for (std::size_t i = 0; i < types.size(); ++i) {
        const TWindowType& t = types[i];
        SCOPED_TRACE(t.Name.toStdString());
        EXPECT_EQ(t.Nr, int(i + 1));
        TAssistantDims d = dims(1.23f, 1.48f, t.Nr == 5 ? 1.8f : 0.5f, 0.1f, 0.08f);
        d[9] = t.aa ? SlopedFrameWidth(d[1], d[2], d[3], d[5]) : 0;
        const double area = EvaluateAssistantFormula(t.F[4], d, "Fensterfläche", 1, nullptr);
        EXPECT_NEAR(area, areas[i], 1e-5);
        double frame = 0;
        for (int k = 0; k < 4; ++k)
            if (!t.F[std::size_t(k)].isEmpty())
                frame += EvaluateAssistantFormula(t.F[std::size_t(k)], d, "Rahmenfläche", k + 1, nullptr);
        EXPECT_GT(frame, 0.1 * area);
        EXPECT_LT(frame, 0.5 * area);
        EXPECT_GT(EvaluateAssistantFormula(t.F[6], d, "Länge", 1, nullptr), 3.0);
    }
    // the plain single sash by hand: frame 2*(1.23+1.48)*0.1 - 4*0.01, glass edge 2*1.03 + 2*1.28
    TAssistantDims d = dims(1.23f, 1.48f, 0, 0.1f);
    EXPECT_NEAR(EvaluateAssistantFormula(types[0].F[0], d, "", 1, nullptr), 0.502, 1e-5);
    EXPECT_NEAR(EvaluateAssistantFormula(types[0].F[6], d, "", 1, nullptr), 4.62, 1e-5);
}

TEST(WindowAssistantCatalogue, ABrokenCatalogueIsRefusedInGerman)
{
    try {
        ReadWindowTypes("\"Nr\",\"Name\",\r\n\"x\",\"y\",\r\n");
        FAIL();
    } catch (const wb::EGUIException& e) {
        EXPECT_TRUE(e.message().startsWith("Die Fenstertypen-Datei \"ftyp.adb\" ist fehlerhaft"))
            << e.message().toStdString();
    }
}

TEST(WindowAssistantFormula, MemoLineAndVariables)
{
    const TAssistantDims d = dims(1.23f, 1.48f, 0.5f, 0.1f);
    QString memo;
    EXPECT_NEAR(EvaluateAssistantFormula("120000 X*Y", d, "Fensterfläche", 1, &memo), 1.8204, 1e-5);
    EXPECT_EQ(memo, "1,230;1,480;;;1,820;Fensterfläche 1;X*Y;;;\r\n");
    memo.clear();
    EvaluateAssistantFormula("500012 X*U+V", d, "Länge", 2, &memo);
    EXPECT_EQ(memo, "0,100;;;;1,603;Länge 2;X*U+V;1,230;1,480;\r\n");

    struct Case {
        const char* formula;
        double value;
    };
    const Case cases[] = {
        {"100000 x*2", 2.46},           // any case
        {"000000 X", 0},                // unbound: the parser refuses, the formula is 0
        {"100000 pi*X", M_PI * 1.23},   // PI
        {"000001 V", 1.23},             // the sixth digit binds V
        {"300000 X", 0.5},              // h2
        {"100000 X*(", 0},              // a syntax error is 0
        {"100000", 0},                  // no expression
    };
    for (const Case& c : cases)
        EXPECT_NEAR(EvaluateAssistantFormula(c.formula, d, "", 1, nullptr), c.value, 1e-5) << c.formula;
    for (const char* bad : {"12a000 X", "12345", "", "１00000 X"})
        EXPECT_THROW(EvaluateAssistantFormula(bad, d, "", 1, nullptr), wb::EGUIException) << bad;
}

TEST(WindowAssistantPages, DimensionsAndSlopedFrame)
{
    TWindowType sloped;
    sloped.Uses = {true, true, true, false, true, false, false, false};
    sloped.aa = true;
    std::array<QString, 8> texts{"1,0", "1.0", "1,5", "7", "0,1", "9", "9", "9"};
    TAssistantDims d{};
    QString error;
    ASSERT_TRUE(CheckAssistantDimensions(sloped, texts, d, error));
    EXPECT_NEAR(d[9], 0.111803, 1e-6);
    EXPECT_EQ(texts[3], QString()); // unused: cleared and 0
    EXPECT_EQ(d[4], 0.0f);
    EXPECT_EQ(d[6], 0.0f);
    EXPECT_EQ(SlopedFrameWidth(0, 1, 1.5f, 0.1f), 0.0f);
    TWindowType plain;
    texts = {"1,2", "1,4", "", "", "0,1", "0,1", "0,1", "0,1"};
    ASSERT_TRUE(CheckAssistantDimensions(plain, texts, d, error));
    EXPECT_EQ(d[9], 0.0f);
    texts[1] = "1,4 m";
    EXPECT_FALSE(CheckAssistantDimensions(plain, texts, d, error));
    EXPECT_EQ(error, QString::fromUtf8(kAssistantBadInput));
}

TEST(WindowAssistantPages, PhysicsAndCounts)
{
    std::array<QString, 8> texts{"1,1", "1,8", "0,56", "0,75", "0,08", "", " ", ""};
    TAssistantPhysics p;
    QString error;
    ASSERT_TRUE(CheckAssistantPhysics(texts, p, error));
    EXPECT_EQ(texts[5], "0");
    EXPECT_FLOAT_EQ(p.Uf, 1.8f);
    p.NewConstruction = false;
    p.AufbauID = 2;
    EXPECT_FALSE(CheckAssistantPhysics(texts, p, error));
    EXPECT_EQ(error, QString::fromUtf8(kAssistantNeedsConstruction));

    std::array<TAssistantRow, 4> rows{{{10, "2"}, {11, "0"}, {0, ""}, {3, ""}}};
    EXPECT_FALSE(CheckAssistantCounts(rows, "Fenster", error));
    EXPECT_EQ(error, QString::fromUtf8(kAssistantNeedsCount));
    rows[1].Count = "1";
    EXPECT_TRUE(CheckAssistantCounts(rows, "Fenster", error));
    EXPECT_FALSE(CheckAssistantCounts(rows, "", error));
    EXPECT_EQ(error, QString::fromUtf8(kAssistantNeedsName));
}

TEST(WindowAssistantPages, KeysAndSpinButtons)
{
    struct Case {
        int tag;
        char key;
        bool passes;
        char becomes;
    };
    const Case cases[] = {{-2, '.', true, ','}, {-2, ',', true, ','}, {-2, '7', true, '7'}, {-2, 'a', false, 'a'},
                          {-1, ',', false, ','}, {-1, '.', false, ','}, {-1, '\b', true, '\b'}, {0, 'x', true, 'x'}};
    for (const Case& c : cases) {
        QChar k = QLatin1Char(c.key);
        EXPECT_EQ(AssistantKeyAllowed(c.tag, k), c.passes) << c.tag << c.key;
        EXPECT_EQ(k, QLatin1Char(c.becomes));
    }
    EXPECT_EQ(SpinCount("2", true), "3");
    EXPECT_EQ(SpinCount("0", false), "0");
    EXPECT_EQ(SpinCount("zwei", true), "1");
}

namespace {

struct Assistant : ::testing::Test {
    THost h;
    int spread = 0, uw = 0, aufbau = 0;
    TAssistantInput in;
    MemTable& W() { return *h.tables().FensterTabelle; }
    MemTable& C() { return *h.tables().CalcFlaechenTabelle; }
    MemTable& A() { return *h.tables().CalcFAufbauTabelle; }
    void SetUp() override
    {
        h.model.ProjectKind = 3;
        auto& s = h.tables();
        addCompleteRow(*s.FlaechenTabelle, {{"ID", 10}, {"Bauteilname", "AW Süd"}, {"Flaeche", 20.0}, {"Ausrichtung", 1}});
        addCompleteRow(*s.FlaechenTabelle, {{"ID", 11}, {"Bauteilname", "AW Nord"}, {"Flaeche", 20.0}, {"Ausrichtung", 8}});
        addCompleteRow(*s.FlaechenTabelle, {{"ID", 12}, {"Bauteilname", "Dach"}, {"Flaeche", 20.0}, {"Ausrichtung", 0}});
        for (const char* f : {"Flaeche", "Rahmenanteil", "Paneelanteil", "lg", "lp"})
            W().fieldByName(f).onChange() = [this](Field) { ++spread; };
        W().fieldByName("Uw").onChange() = [this](Field) { ++uw; };
        W().fieldByName("AufbauID").onChange() = [this](Field) { ++aufbau; };
        in.Type = shippedTypes()[0];
        in.Dims = dims(1.23f, 1.48f, 0, 0.1f);
        in.Physics = {1.1f, 1.4f, 0.6f, 0.75f, 0.04f, 0, 0, 0, "Wärmeschutzverglasung", true, 0};
        in.Rows = {{{10, "2"}, {11, "1"}, {0, ""}, {12, "3"}}};
        in.Name = "Fenster";
        h.model.UndoBlocked = true;
    }
};

} // namespace

TEST_F(Assistant, OneWindowPerRowWithItsOwnConstruction)
{
    EXPECT_EQ(InsertAssistantWindows(h, W(), C(), A(), in), 3);
    EXPECT_TRUE(h.errors.isEmpty()) << h.errors.join('|').toStdString();
    EXPECT_EQ(W().recordCount(), 3);
    EXPECT_EQ(A().recordCount(), 3); // the placeholder is gone again
    for (A().first(); !A().eof(); A().next())
        EXPECT_EQ(A().fieldByName("Bauteilname").asString(), "Wärmeschutzverglasung");
    struct Expect {
        const char* name;
        int orientation, component;
        double count;
    };
    const Expect rows[] = {{"Fenster S (1)", 1, 10, 2}, {"Fenster N (2)", 8, 11, 1}, {"Fenster hori. (3)", 0, 12, 3}};
    QSet<int> constructions;
    for (const Expect& e : rows) {
        SCOPED_TRACE(e.name);
        ASSERT_TRUE(W().locate("Bauteilname", QString::fromUtf8(e.name)));
        EXPECT_EQ(W().fieldByName("Ausrichtung").asInteger(), e.orientation);
        EXPECT_EQ(W().fieldByName("BauteilNr").asInteger(), e.component);
        EXPECT_DOUBLE_EQ(W().fieldByName("Faktor").asFloat(), e.count);
        EXPECT_NEAR(W().fieldByName("Flaeche").asFloat(), 1.8204, 1e-5);
        EXPECT_NEAR(W().fieldByName("RAFlaeche").asFloat(), 0.502, 1e-5);
        EXPECT_NEAR(W().fieldByName("lg").asFloat(), 4.62, 1e-5);
        EXPECT_TRUE(W().fieldByName("lp").isNull());
        EXPECT_FALSE(W().fieldByName("lpMemoUsed").asBoolean());
        for (const char* f : {"MemoUsed", "RAMemoUsed", "lgMemoUsed", "UwMemoUsed"})
            EXPECT_TRUE(W().fieldByName(f).asBoolean()) << f;
        EXPECT_EQ(W().fieldByName("FMemo").asString(), "1,230;1,480;;;1,820;Fensterfläche 1;X*Y;;;\r\n");
        EXPECT_NEAR(W().fieldByName("Rahmenanteil").asFloat(), 0.502 / 1.8204 * 100, 1e-3);
        EXPECT_GT(W().fieldByName("Uw").asFloat(), 1.0);
        EXPECT_NEAR(W().fieldByName("HFe").asFloat(), 1.48, 1e-6);
        constructions << W().fieldByName("AufbauID").asInteger();
    }
    EXPECT_EQ(constructions.size(), 3);
    EXPECT_EQ(spread + uw + aufbau, 0);
    EXPECT_TRUE(bool(W().fieldByName("Uw").onChange()));
    EXPECT_TRUE(bool(W().fieldByName("lg").onChange()));
    EXPECT_FALSE(h.model.UndoBlocked);
    EXPECT_EQ(h.undo, QStringList{QString::fromUtf8(kAssistantUndo)});
}

TEST_F(Assistant, ExistingConstructionAndNamesWithoutOrientation)
{
    addCompleteRow(A(), {{"ID", 70}, {"Bauteilname", "Bestand"}, {"Ug", 1.1}, {"Uf", 1.4}, {"Psig", 0.04}});
    in.Physics.NewConstruction = false;
    in.Physics.AufbauID = 70;
    in.WithOrientation = false;
    h.model.ProjectKind = 1;
    in.Rows = {{{11, "1"}, {0, ""}, {0, ""}, {0, ""}}};
    EXPECT_EQ(InsertAssistantWindows(h, W(), C(), A(), in), 1);
    EXPECT_EQ(A().recordCount(), 1);
    ASSERT_TRUE(W().locate("Bauteilname", "Fenster (1)"));
    EXPECT_EQ(W().fieldByName("AufbauID").asInteger(), 70);
}

TEST_F(Assistant, NoRowsInsertsNothingButRecordsTheStep)
{
    in.Rows = {};
    EXPECT_EQ(InsertAssistantWindows(h, W(), C(), A(), in), 0);
    EXPECT_EQ(W().recordCount(), 0);
    EXPECT_EQ(A().recordCount(), 0);
    EXPECT_EQ(h.undo.size(), 1);
}

TEST_F(Assistant, BadFormulaOrOrientationStopsWithItsNameAndCleansUp)
{
    // the second row's component points outside 0..9: the first window stays
    TProjectModel::EnsureEditMode(at(*h.tables().FlaechenTabelle, 11));
    h.tables().FlaechenTabelle->fieldByName("Ausrichtung").setAsInteger(12);
    h.tables().FlaechenTabelle->post();
    EXPECT_EQ(InsertAssistantWindows(h, W(), C(), A(), in), 1);
    ASSERT_EQ(h.errors.size(), 1);
    EXPECT_TRUE(h.errors[0].contains("AW Nord")) << h.errors[0].toStdString();
    EXPECT_EQ(W().recordCount(), 1);
    EXPECT_EQ(A().recordCount(), 1); // the window's own construction; the placeholder went
    EXPECT_FALSE(h.model.UndoBlocked);

    in.Type.F[6] = "12x000 X+Y";
    in.Type.Name = "Kaputt";
    h.model.UndoBlocked = true;
    EXPECT_EQ(InsertAssistantWindows(h, W(), C(), A(), in), 0);
    ASSERT_EQ(h.errors.size(), 2);
    EXPECT_TRUE(h.errors[1].contains("Kaputt")) << h.errors[1].toStdString();
    EXPECT_EQ(W().recordCount(), 1);
    EXPECT_EQ(W().state(), wb::shell::DataSetState::Browse);
    EXPECT_FALSE(h.model.UndoBlocked);
    EXPECT_TRUE(bool(W().fieldByName("Uw").onChange()));
    EXPECT_EQ(spread + uw + aufbau, 0);
}
