// The wizard's plant: the rows of the answers with their kinds and parameters, the area choices
// and the refusals before anything is written.
#include "window4108/model/PlantBuild.h"
#include "window4108/model/ResidentialTables.h"

#include "project/model/ProjectModel.h"
#include "shell/base/Exceptions.h"
#include "shell/data/MemTable.h"

#include <QDateTime>
#include <map>
#include <gtest/gtest.h>

using namespace wb::window4108;
using wb::shell::MemTable;

namespace {

struct Plant {
    wb::project::TProjectModel m{QString(), QString(), false};
    MemTable* e = nullptr;
    int next = 100;
    std::function<int()> nextId = [this] { return next++; };
    Plant()
    {
        m.ProjectKind = 1;
        m.NewProject();
        addNewProjectDefaults(m, QString(), QDateTime::currentDateTime());
        e = m.VariantTables(0)->EnergieTabelle;
    }
    void add(std::initializer_list<std::pair<const char*, QVariant>> values)
    {
        e->append();
        for (const auto& [name, v] : values)
            e->fieldByName(QString::fromLatin1(name)).setValue(v);
        e->post();
    }
    // "Bezeichnung Typ/Funktion/SubTyp" of every row in table order
    // (in the order of the IDs, the order of writing)
    QStringList kinds()
    {
        std::map<int, QString> byId;
        for (e->first(); !e->eof(); e->next())
            byId[f("ID").toInt()] = QStringLiteral("%1 %2/%3/%4")
                                        .arg(f("Bezeichnung").toString())
                                        .arg(f("Typ").toInt())
                                        .arg(f("Funktion").toInt())
                                        .arg(f("SubTyp").toInt());
        QStringList out;
        for (const auto& [id, text] : byId)
            out << text;
        return out;
    }
    QVariant f(const char* name) { return e->fieldByName(QString::fromLatin1(name)).value(); }
    bool at(const QString& name) { return e->locate(QStringLiteral("Bezeichnung"), name); }
    int count() { return e->recordCount(); }
};

} // namespace

TEST(WizardBuild, DefaultAnswersReplaceTheInitialRows)
{
    Plant p;
    TWizardBuildInput in; // defaults, no plant of its own
    in.year = QStringLiteral("1987");
    const int area = BuildWizardPlant(*p.e, in, p.nextId);
    EXPECT_EQ(area, 100);
    EXPECT_EQ(p.kinds().join(" | ").toStdString(), QStringList({"Gesamtbereich 0/1/0", "TW-Strang 1/2/0", "H-Strang 3/2/0", "Heizkörper 3/3/1",
                                      "Heizungsrohrnetz 3/4/1", "Brennwert-Heizkessel verbessert 3/6/14",
                                      "Zentrales Trinkwasserrohrnetz 1/4/1", "Indirekt beheizter TW-Speicher 1/5/1",
                                      "Brennwert-Heizkessel verbessert 1/6/18"}).join(" | ").toStdString());
    // new IDs from the counter, parents and parameters as listed
    struct Expect {
        int id, sbnr;
        std::vector<std::pair<const char*, int>> ints;
    };
    const std::vector<Expect> rows = {
        {100, 0, {{"Bereich", 100}}},
        {101, 100, {{"Bereich", 100}}},
        {102, 100, {{"HKTemp", 2}}},
        {103, 102, {{"Ort", 2}, {"I1", 2}}},
        {104, 102, {{"I1", 2}, {"I2", 1}, {"I3", 1}, {"Ort", 2}}},
        {105, 102, {{"Energie", 1}, {"I1", 2}, {"I2", 1}, {"I3", 1}}},
        {106, 101, {{"Ort", 2}, {"I1", 2}}},
        {107, 101, {{"Ort", 2}}},
        {108, 101, {{"Energie", 1}, {"I1", 1}, {"I2", 1}, {"I3", 1}, {"Bereich", 100}}},
    };
    for (const Expect& x : rows) {
        ASSERT_TRUE(p.e->locate("ID", x.id)) << x.id;
        EXPECT_EQ(p.f("SBNr").toInt(), x.sbnr) << x.id;
        EXPECT_FALSE(p.f("Bestand").toBool()) << x.id;
        for (const auto& [name, v] : x.ints)
            EXPECT_EQ(p.f(name).toInt(), v) << x.id << " " << name;
    }
}

TEST(WizardBuild, AnswersGiveTheirKinds)
{
    struct Case {
        const char* what;
        std::function<void(TWizardAnswers&)> set;
        QStringList kinds; // rows after the area
    };
    const std::vector<Case> cases = {
        {"ventilation with heat recovery, wall heating, buffer and solar support",
         [](TWizardAnswers& a) {
             a.lTyp = 3;
             a.uhSurface = 2;
             a.eh = 3;
             a.buffer = a.heatingSolar = true;
             a.twTyp = 2;
         },
         {"TW-Strang 1/2/0", "L-Strang 2/2/0", "H-Strang 3/2/0", "Abluftanlage mit WRG 2/6/1", "Lüftungsrohre 2/4/1",
          "Fußbodenheizung 3/3/2", "Heizungsrohrnetz 3/4/1", "Brennwert-Heizkessel 3/6/3", "Heizkreis-Pufferspeicher 3/5/1",
          "Solare Heizungsunterstützung 3/6/11", "Zentrales Trinkwasserrohrnetz 1/4/1", "Bivalenter TW-Speicher 1/5/4",
          "Solaranlage 1/6/8", "Brennwert-Heizkessel 1/6/3"}},
        {"electric direct heating ignores the generator page; flat-wise hot water",
         [](TWizardAnswers& a) {
             a.uh = 2;
             a.buffer = a.heatingSolar = true;
             a.vtw = 2;
             a.twTyp = 4;
         },
         {"TW-Strang 1/2/0", "H-Strang 3/2/0", "Elektrische Direktheizung 3/3/3", "Elektrische Direktheizung 3/6/12",
          "Wohnungszentrales Trinkwasserrohrnetz 1/4/2", "Elektrisch beheizter Trinkwasserspeicher 1/5/2",
          "Elektrische TW-Bereitung 1/6/7"}},
        {"existing plant with standard boilers",
         [](TWizardAnswers& a) {
             a.bestand = 2;
             a.eh = 1;
             a.lTyp = 2;
         },
         {"TW-Strang 1/2/0", "L-Strang 2/2/0", "H-Strang 3/2/0", "Abluftanlage ohne WRG 2/6/2", "Heizkörper Bestand 3/3/7",
          "Heizungsrohrnetz Bestand 3/4/2", "Standard-Heizkessel Bestand 3/6/18",
          "Zentrales Trinkwasserrohrnetz Bestand 1/4/6", "Indirekt beheizter TW-Speicher Bestand 1/5/5",
          "Standard-Heizkessel Bestand 1/6/23"}},
        {"storage heating, room-wise instantaneous heaters of an existing plant",
         [](TWizardAnswers& a) {
             a.bestand = 2;
             a.uh = 3;
             a.vtw = 3;
             a.twTyp = 5;
         },
         {"TW-Strang 1/2/0", "H-Strang 3/2/0", "Elektrische Speicherheizung 3/3/4", "Elektrische Speicherheizung 3/6/12",
          "Raumweises Trinkwasserrohrnetz Bestand 1/4/8", "Durchlauferhitzer Bestand 1/6/31"}},
        {"air/water heat pump, gas-heated storage",
         [](TWizardAnswers& a) {
             a.eh = 7;
             a.wp = 2;
             a.twTyp = 3;
         },
         {"TW-Strang 1/2/0", "H-Strang 3/2/0", "Heizkörper 3/3/1", "Heizungsrohrnetz 3/4/1", "Wärmepumpe 3/6/7",
          "Zentrales Trinkwasserrohrnetz 1/4/1", "Gasbeheizter Trinkwasserspeicher 1/5/3",
          "Gasbeheizter Trinkwasserspeicher 1/6/6"}},
    };
    for (const Case& c : cases) {
        Plant p;
        TWizardBuildInput in;
        c.set(in.answers);
        in.year = QStringLiteral("1978");
        BuildWizardPlant(*p.e, in, p.nextId);
        QStringList k = p.kinds();
        ASSERT_FALSE(k.isEmpty());
        EXPECT_EQ(k.takeFirst(), QStringLiteral("Gesamtbereich 0/1/0")) << c.what;
        EXPECT_EQ(k.join(" | ").toStdString(), c.kinds.join(" | ").toStdString()) << c.what;
    }
}

TEST(WizardBuild, YearsCarriersAndHeatPumps)
{
    {
        Plant p;
        TWizardBuildInput in;
        in.answers.bestand = 2;
        in.answers.eh = 7;
        in.answers.wp = 1;
        in.answers.inside = true;
        in.year = QStringLiteral("1979");
        BuildWizardPlant(*p.e, in, p.nextId);
        ASSERT_TRUE(p.at("H-Strang"));
        const int strand = p.f("ID").toInt();
        EXPECT_EQ(p.f("I1").toInt(), 1);
        EXPECT_EQ(p.f("I2").toInt(), 1);
        ASSERT_TRUE(p.e->locate("SubTyp;Typ", {6, 3}));
        EXPECT_EQ(p.f("Baujahr").toInt(), 1979);
        EXPECT_FALSE(p.f("Bestand").toBool());
        EXPECT_EQ(p.f("Energie").toInt(), 10);
        ASSERT_TRUE(p.e->locate("SubTyp;Typ;Funktion", {11, 1, 6}));
        EXPECT_EQ(p.f("I1").toInt(), strand); // the hot-water heat pump names the heating strand
        ASSERT_TRUE(p.at("Heizkörper Bestand"));
        EXPECT_EQ(p.f("Baujahr").toInt(), 1979);
        EXPECT_TRUE(p.f("Bestand").toBool());
        ASSERT_TRUE(p.at("Heizungsrohrnetz Bestand"));
        EXPECT_EQ(p.f("Ort").toInt(), 1);
    }
    {
        Plant p;
        TWizardBuildInput in;
        in.answers.eh = 5;
        in.answers.inside = true;
        in.answers.twTyp = 2;
        BuildWizardPlant(*p.e, in, p.nextId);
        ASSERT_TRUE(p.e->locate("SubTyp;Typ;Funktion", {17, 3, 6}));
        EXPECT_EQ(p.f("Energie").toInt(), 12);
        EXPECT_EQ(p.f("Ort").toInt(), 1);
        ASSERT_TRUE(p.e->locate("SubTyp;Typ;Funktion", {22, 1, 6}));
        EXPECT_EQ(p.f("Energie").toInt(), 12);
        ASSERT_TRUE(p.at("Solaranlage"));
        EXPECT_TRUE(p.f("Deckung").isNull());
        EXPECT_EQ(p.f("I2").toInt(), 5);
    }
    {
        Plant p;
        TWizardBuildInput in;
        in.answers.eh = 6;
        in.answers.energie = 2;
        BuildWizardPlant(*p.e, in, p.nextId);
        ASSERT_TRUE(p.at("H-Strang"));
        EXPECT_EQ(p.f("HKTemp").toInt(), 4);
        ASSERT_TRUE(p.e->locate("SubTyp;Typ;Funktion", {9, 3, 6}));
        EXPECT_EQ(p.f("Energie").toInt(), 6);
    }
}

TEST(WizardBuild, AreaChoices)
{
    // rbNew2 keeps what is there; rbNew3 replaces the strands of the chosen area only
    const auto twoAreas = [](Plant& x) {
        x.add({{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
        x.add({{"ID", 30}, {"Funktion", 1}, {"Bereich", 30}, {"Bezeichnung", "Anbau"}});
        x.add({{"ID", 31}, {"Typ", 3}, {"Funktion", 2}, {"SBNr", 30}, {"Bereich", 30}, {"Bezeichnung", "H Anbau"}});
        x.add({{"ID", 32}, {"Typ", 3}, {"Funktion", 3}, {"SBNr", 31}, {"Bereich", 30}, {"Bezeichnung", "HK Anbau"}});
    };
    Plant p;
    twoAreas(p);
    TWizardBuildInput in;
    in.ownPlant = true;
    in.answers.neu = 2;
    BuildWizardPlant(*p.e, in, p.nextId);
    EXPECT_TRUE(p.at("Neuer Bereich"));
    EXPECT_EQ(p.count(), 7 + 9);

    Plant q;
    twoAreas(q);
    in.answers.neu = 3;
    in.area = 30;
    EXPECT_EQ(BuildWizardPlant(*q.e, in, q.nextId), 30);
    EXPECT_FALSE(q.at("H Anbau"));
    EXPECT_FALSE(q.at("HK Anbau"));
    EXPECT_TRUE(q.at("Anbau"));
    EXPECT_TRUE(q.at("Kessel")); // the other area keeps its rows
    EXPECT_EQ(q.count(), 5 + 8);
    ASSERT_TRUE(q.e->locate("ID", 100));
    EXPECT_EQ(q.f("SBNr").toInt(), 30);
    EXPECT_EQ(q.f("Bereich").toInt(), 30);

    // rbNew1 with a plant of its own empties the table
    Plant r;
    r.add({{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
    in.answers.neu = 1;
    BuildWizardPlant(*r.e, in, r.nextId);
    EXPECT_FALSE(r.at("Kessel"));
    EXPECT_EQ(r.count(), 9);
}

TEST(WizardBuild, RefusalsWriteNothing)
{
    struct Case {
        const char* what;
        int neu, area, bestand;
        const char* year;
    };
    const std::vector<Case> cases = {
        {"rbNew3 without an area", 3, 0, 1, "1987"},
        {"rbNew3 on a strand", 3, 5, 1, "1987"},
        {"existing plant with a year that is no number", 1, 0, 2, "19a7"},
        {"existing plant without a year", 1, 0, 2, ""},
    };
    for (const Case& c : cases) {
        Plant p;
        p.add({{"ID", 20}, {"Typ", 3}, {"Funktion", 6}, {"SBNr", 7}, {"Bereich", 4}, {"Bezeichnung", "Kessel"}});
        TWizardBuildInput in;
        in.ownPlant = true;
        in.answers.neu = c.neu;
        in.area = c.area;
        in.answers.bestand = c.bestand;
        in.year = QString::fromLatin1(c.year);
        EXPECT_FALSE(wizardBuildRefusal(*p.e, in).isEmpty()) << c.what;
        EXPECT_THROW(BuildWizardPlant(*p.e, in, p.nextId), wb::EGUIException) << c.what;
        EXPECT_EQ(p.count(), 4) << c.what;
        EXPECT_EQ(p.next, 100) << c.what;
    }
    // a new plant does not need the year
    Plant p;
    TWizardBuildInput in;
    in.year = QStringLiteral("abc");
    EXPECT_NO_THROW(BuildWizardPlant(*p.e, in, p.nextId));
}
