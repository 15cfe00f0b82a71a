// Summer heat protection of a room by the solar input value method: a room worked by hand after
// DIN 4108-2:2013-02 through the variant tables, and the edge cases of the method.
#include "ProjectFixture.h"
#include "project/services/SommerNachweis.h"
#include "shell/base/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace wb::project;
using namespace wbtest::services;

namespace {

struct SommerRaum : ::testing::Test {
    TWindow w;
    MemTable& raum() { return *w.tables().RaumTabelle; }
    MemTable& flaechen() { return *w.tables().FlaechenTabelle; }
    MemTable& fenster() { return *w.tables().FensterTabelle; }
    MemTable& fAufbau() { return *w.tables().FAufbauTabelle; }
    TSommerNachweisErgebnis run(int kind = 1, int region = 2)
    {
        return SommerNachweisRaum(raum(), flaechen(), fAufbau(), fenster(), kind, region);
    }
    void SetUp() override
    {
        addRow(fAufbau(), {{"ID", 50}, {"Bauteilname", "3-fach"}, {"g", 0.6}, {"tD65", 0.7}});
        addRow(fAufbau(), {{"ID", 51}, {"Bauteilname", "Sonnenschutzglas"}, {"g", 0.4}, {"tD65", 0.4}});
        addRow(flaechen(), {{"ID", 10}, {"Bauteilname", "AW Süd"}, {"Neigung", 90}, {"Ausrichtung", 5}, {"Flaeche", 10.0}});
        addRow(flaechen(), {{"ID", 11}, {"Bauteilname", "AW West"}, {"Neigung", 90}, {"Ausrichtung", 7}, {"Flaeche", 10.0}});
        addRow(flaechen(), {{"ID", 12}, {"Bauteilname", "Dach Nord"}, {"Neigung", 45}, {"Ausrichtung", 1}, {"Flaeche", 10.0}});
        addRow(fenster(), {{"ID", 20}, {"Bauteilname", "F Süd"}, {"BauteilNr", 10}, {"AufbauID", 50}, {"Flaeche", 1.0}});
        addRow(fenster(), {{"ID", 21}, {"Bauteilname", "F West"}, {"BauteilNr", 11}, {"AufbauID", 50}, {"Flaeche", 1.0}});
        addRow(fenster(), {{"ID", 22}, {"Bauteilname", "Dachfenster"}, {"BauteilNr", 12}, {"AufbauID", 51}, {"Flaeche", 1.0}});
        // 20 m², medium construction, increased night ventilation; south 3 m² with Fc 0.25, west 1.5 m²
        addRow(raum(), {{"ID", 30}, {"Bauteilname", "Wohnen"}, {"Flaeche", 20.0}, {"Bauteiltyp", 2}, {"NLuft2", 1},
                        {"FID1", 20}, {"Aw1", 3.0}, {"Fc1", 0.25}, {"FID2", 21}, {"Aw2", 1.5}, {"Fc2", 1.0}});
        at(raum(), 30);
    }
};

} // namespace

TEST_F(SommerRaum, HandWorkedRoomAndCursorsStay)
{
    fenster().last();
    const int before = fenster().recNo();
    const TSommerNachweisErgebnis r = run();
    EXPECT_EQ(fenster().recNo(), before);
    ASSERT_EQ(r.Fenster.size(), 2u);
    EXPECT_EQ(r.Fenster[0].Ausrichtung, 5);
    // ΣA·g·Fc = 3·0.6·0.25 + 1.5·0.6·1 = 1.35; S vorh = 1.35 / 20
    EXPECT_NEAR(r.Svorh, 0.0675, 1e-6);
    EXPECT_NEAR(r.fWG, 0.225, 1e-6);
    EXPECT_NEAR(r.S1, 0.103, 1e-6);             // region B, increased, medium
    EXPECT_NEAR(r.S2, 0.06 - 0.231 * 0.225, 1e-6); // 0.008025
    EXPECT_FLOAT_EQ(r.S3, 0);
    EXPECT_FLOAT_EQ(r.S4, 0);
    EXPECT_FLOAT_EQ(r.S5, 0);
    EXPECT_FLOAT_EQ(r.S6, 0);
    EXPECT_NEAR(r.Szul, 0.111025, 1e-5);
    EXPECT_TRUE(r.Erfuellt);
    EXPECT_TRUE(r.NachweisNoetig[0]); // 22.5 % vertical non-north windows
    EXPECT_FALSE(r.NachweisNoetig[1]);
    EXPECT_FALSE(r.NachweisNoetig[2]);

    // a tilted north roof window with sun-protection glazing, passive cooling, heavy construction
    setRow(at(raum(), 30), {{"FID3", 22}, {"Aw3", 1.0}, {"Fc3", 1.0}, {"bPassiveCooling", true}, {"Bauteiltyp", 3}});
    const TSommerNachweisErgebnis t = run(1, 1);
    EXPECT_NEAR(t.Aw, 5.5, 1e-6);
    EXPECT_NEAR(t.Awsv, 1.0, 1e-6);
    EXPECT_NEAR(t.Awneig, 1.0, 1e-6);
    EXPECT_FLOAT_EQ(t.Awnord, 0); // tilted: not counted as north
    EXPECT_NEAR(t.Svorh, (1.35 + 0.4) / 20, 1e-6);
    EXPECT_NEAR(t.S1, 0.125, 1e-6);
    EXPECT_NEAR(t.S3, 0.03 * 1.0 / 5.5, 1e-6);
    EXPECT_NEAR(t.S4, -0.035 * (1.0 / 5.5), 1e-6);
    EXPECT_NEAR(t.S6, 0.06, 1e-6);
    EXPECT_NEAR(t.Szul, 0.125 + (0.06 - 0.231 * 0.275) + 0.03 / 5.5 - 0.035 / 5.5 + 0.06, 1e-5);
    EXPECT_FALSE(t.NachweisNoetig[2]); // 1 m² tilted of 20 m²: 5 % is within 7 %
}

TEST_F(SommerRaum, EdgeCases)
{
    auto line = [](float aw, float g, float tilt, int orientation, float fc = 1) {
        TSommerFensterZeile z;
        z.Aw = aw;
        z.g = g;
        z.Neigung = tilt;
        z.Ausrichtung = orientation;
        z.Fc = fc;
        return z;
    };
    TSommerRaumEingabe in;
    in.Name = QStringLiteral("R");
    in.Flaeche = 20;
    // north-only vertical windows: f_nord 1, S5 +0.100, counted for the 15 % row
    in.Fenster = {line(2, 0.6f, 90, 1)};
    TSommerNachweisErgebnis r = BerechneSommerNachweis(in, 1);
    EXPECT_NEAR(r.S5, 0.1, 1e-6);
    EXPECT_NEAR(r.Aw15, 2, 1e-6);
    EXPECT_FALSE(r.NachweisNoetig[1]);
    // 60° counts as tilted, 60.01° as vertical
    in.Fenster = {line(1, 0.6f, 60, 5)};
    EXPECT_NEAR(BerechneSommerNachweis(in, 1).Awneig, 1, 1e-6);
    in.Fenster = {line(1, 0.6f, 60.01f, 5)};
    EXPECT_NEAR(BerechneSommerNachweis(in, 1).Aw10, 1, 1e-6);
    // g 0.40 is sun-protection glazing, 0.41 is not
    in.Fenster = {line(1, 0.40f, 90, 5)};
    EXPECT_NEAR(BerechneSommerNachweis(in, 1).Awsv, 1, 1e-6);
    in.Fenster = {line(1, 0.41f, 90, 5)};
    EXPECT_FLOAT_EQ(BerechneSommerNachweis(in, 1).Awsv, 0);
    // a share exactly at its limit needs no proof (2 m² of 20 m²)
    in.Fenster = {line(2, 0.6f, 90, 5)};
    r = BerechneSommerNachweis(in, 1);
    EXPECT_FALSE(r.NachweisNoetig[0]);
    // region 0 gives no S1; the non-residential S2 for kind 2
    in.Klimaregion = 0;
    r = BerechneSommerNachweis(in, 1);
    EXPECT_FALSE(r.HasS1);
    EXPECT_NEAR(r.Szul, r.S2 + r.S3 + r.S4 + r.S5 + r.S6, 1e-7);
    EXPECT_NEAR(BerechneSommerNachweis(in, 2).S2, 0.03 - 0.115 * 0.1, 1e-6);
    // S vorh equal to S zul meets the proof: Fc stepped to the single value where both are equal
    TSommerRaumEingabe eq;
    eq.Name = QStringLiteral("E");
    eq.Flaeche = 10;
    eq.Klimaregion = 0;
    eq.Fenster = {line(1, 0.25f, 90, 5, 1)};
    const float szul = BerechneSommerNachweis(eq, 1).Szul;
    float fc = szul * 10 / 0.25f;
    bool met = false;
    for (int i = 0; i < 64 && !met; ++i) {
        eq.Fenster = {line(1, 0.25f, 90, 5, fc)};
        r = BerechneSommerNachweis(eq, 1);
        if (r.Svorh == r.Szul) {
            EXPECT_TRUE(r.Erfuellt);
            met = true;
        }
        fc = std::nextafter(fc, r.Svorh < r.Szul ? 10.0f : 0.0f);
    }
    EXPECT_TRUE(met);
    eq.Fenster = {line(1, 0.25f, 90, 5, std::nextafter(fc, 10.0f) * 1.001f)};
    EXPECT_FALSE(BerechneSommerNachweis(eq, 1).Erfuellt);
    EXPECT_EQ(SommerS1(2, 3, 0, 1), 0.0f);
    EXPECT_NEAR(SommerS1(1, 1, 2, 3), 0.181, 1e-6);
}

TEST_F(SommerRaum, Refusals)
{
    const struct {
        const char* field;
        QVariant value;
        const char* text;
    } cases[] = {
        {"Flaeche", 0.0, "sommerlicher WS Raum \"Wohnen\": Es wurde keine Grundfläche eingetragen."},
        {"NLuft2", 3, "Fehler bei Bereichsprüfung"},
    };
    for (const auto& c : cases) {
        if (!c.text)
            continue;
        setRow(at(raum(), 30), {{c.field, c.value}});
        try {
            run();
            ADD_FAILURE() << c.field;
        } catch (const wb::EGUIException& e) {
            EXPECT_EQ(e.message(), QString::fromUtf8(c.text));
        }
        setRow(at(raum(), 30), {{"Flaeche", 20.0}, {"NLuft2", 1}});
    }
    // no windows
    setRow(at(raum(), 30), {{"FID1", 0}, {"FID2", 0}});
    EXPECT_THROW(
        {
            try {
                run();
            } catch (const wb::EGUIException& e) {
                EXPECT_EQ(e.message(), QString::fromUtf8("sommerlicher WS Raum \"Wohnen\": Es wurden keine Fenster eingetragen."));
                throw;
            }
        },
        wb::EGUIException);
    // a window without construction
    setRow(at(fenster(), 21), {{"AufbauID", 99}});
    setRow(at(raum(), 30), {{"FID2", 21}});
    try {
        run();
        ADD_FAILURE();
    } catch (const wb::EGUIException& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("sommerlicher WS Raum \"Wohnen\": Fenster F West ist kein Aufbau zugeordnet!"));
    }
    // kinds 2 and 3 convert the stored orientation code (code 0 → 9 horizontal)
    setRow(at(fenster(), 21), {{"AufbauID", 50}, {"Flaeche", 1.0}});
    setRow(at(flaechen(), 11), {{"Ausrichtung", 0}});
    EXPECT_EQ(run(3).Fenster.front().Ausrichtung, 9);
}
