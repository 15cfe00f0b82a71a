// The field rules of the residential window: take-off rows, zone hints, exit reactions, zone
// check boxes, Fc values, lock, PV gains, command refusals, filters and help contexts.
#include "window4108/model/FieldRules.h"

#include <QLocale>
#include <QScopeGuard>
#include <gtest/gtest.h>

using namespace wb::window4108;

TEST(FieldRules, TakeoffRows)
{
    // every take-off row is reachable by its tag, Tag 20 is none
    for (const TTakeoffField& f : takeoffFields())
        EXPECT_EQ(takeoffFieldOfTag(f.Tag), &f);
    EXPECT_EQ(takeoffFieldOfTag(20), nullptr);
    EXPECT_EQ(takeoffFields().size(), 20u);
    // the sunspace pairs: dbceGlasflaeche the glass area, dbcbWiGaFlaeche the floor area
    EXPECT_STREQ(takeoffFieldOfTag(6)->Value, "Glasflaeche");
    EXPECT_STREQ(takeoffFieldOfTag(6)->Edit, "dbceGlasflaeche");
    EXPECT_STREQ(takeoffFieldOfTag(17)->Edit, "dbcbWiGaFlaeche");
    EXPECT_STREQ(takeoffFieldOfTag(17)->Value, "Wohnfläche");
    // value fields back to their rows; dialog fields only while the dialog is open
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Flaechen, QStringLiteral("Flaeche"), false, false)->Tag, 1);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Raum, QStringLiteral("Flaeche"), false, false)->Tag, 16);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Fenster, QStringLiteral("Rahmenanteil"), false, false)->Tag, 8);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Fenster, QStringLiteral("Paneelanteil"), false, true)->Tag, 12);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Fenster, QStringLiteral("lg"), false, false), nullptr);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Fenster, QStringLiteral("lg"), false, true)->Tag, 10);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Zonen, QStringLiteral("Glasflaeche"), false, false), nullptr);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Zonen, QStringLiteral("Glasflaeche"), true, false)->Tag, 6);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Zonen, QString::fromUtf8("Wohnfläche"), true, false)->Tag, 4);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Varianten, QStringLiteral("Investition Technik"), false, false)->Tag, 19);
    EXPECT_EQ(takeoffFieldOfValue(TakeoffTable::Zonen, QStringLiteral("Bezeichnung"), false, false), nullptr);
    // value before: Tag 8 from the share (2 m² at 30 % is 0.6), non-numbers are 0
    EXPECT_DOUBLE_EQ(takeoffValueBefore(8, QStringLiteral("30"), 2.0), 0.6);
    EXPECT_DOUBLE_EQ(takeoffValueBefore(1, QStringLiteral("12,5"), 0), 12.5);
    EXPECT_DOUBLE_EQ(takeoffValueBefore(1, QStringLiteral("abc"), 0), 0);
    EXPECT_DOUBLE_EQ(takeoffValueBefore(1, QString(), 0), 0);
    EXPECT_EQ(takeoffCaption(*takeoffFieldOfTag(1), QStringLiteral("AW Nord")), QString::fromUtf8("Flächenberechnung Bauteil AW Nord"));
    EXPECT_EQ(takeoffCaption(*takeoffFieldOfTag(18), QStringLiteral("x")), QStringLiteral("Ermittlung der Investitionskosten Bau"));
    EXPECT_TRUE(isWindowTakeoffTag(21));
    EXPECT_FALSE(isWindowTakeoffTag(8));
    EXPECT_FALSE(isWindowTakeoffTag(6));
}

TEST(FieldRules, ZoneHints)
{
    const struct {
        const char* ve;
        int rule;
        double hg;
        const char* v;
        const char* an;
    } cases[] = {
        {"300", 2, 2.75, "240,0", "96,0"}, {"300", 2, 4, "240,0", "63,0"}, {"300", 2, 6, "240,0", "96,0"},
        {"300", 3, 2.75, "", "96,0"},      {"300", 1, 2.5, "228,0", "96,0"}, {"300", 1, 2, "228,0", "96,0"},
        {"  ", 1, 2.75, "", ""},           {"300", 2, 5, "240,0", "48,0"},    {"4565,5", 1, 2.75, "3469,8", "1461,0"},
    };
    // German under any default locale (the labels stood with a decimal point under LANG=C)
    QLocale::setDefault(QLocale::c());
    const auto reset = qScopeGuard([] { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); });
    for (const auto& c : cases) {
        const TZoneHints h = zoneHints(QString::fromLatin1(c.ve), c.rule, c.hg);
        EXPECT_EQ(h.V, QString::fromLatin1(c.v)) << c.ve << " " << c.rule << " " << c.hg;
        EXPECT_EQ(h.An, QString::fromLatin1(c.an)) << c.ve << " " << c.rule << " " << c.hg;
    }
}

TEST(FieldRules, ExitsAndKeys)
{
    EXPECT_EQ(exitReactionOfTag(-1), ExitReaction::Economy);
    EXPECT_EQ(exitReactionOfTag(2), ExitReaction::PlzOrt);
    EXPECT_EQ(exitReactionOfTag(3), ExitReaction::PlzBHOrt);
    EXPECT_EQ(exitReactionOfTag(8), ExitReaction::LivingArea);
    EXPECT_EQ(exitReactionOfTag(19), ExitReaction::Recalc);
    for (int t : {0, 2, 3})
        EXPECT_FALSE(exitStartsTimer(t));
    for (int t : {1, -1, 4, 6, 7, 8, 9, 10, 18, 19, 21})
        EXPECT_TRUE(exitStartsTimer(t));
    EXPECT_FALSE(denaLWhochEnabled(true, 3, false));
    EXPECT_TRUE(denaLWhochEnabled(false, 4, false));
    EXPECT_FALSE(denaLWhochEnabled(false, 1, false));
    EXPECT_TRUE(denaLWhochEnabled(false, 6, true));
    EXPECT_FALSE(denaLWhochEnabled(false, 5, true));
    for (QChar c : QStringLiteral("0123456789\b\t\r"))
        EXPECT_TRUE(plzKeyPasses(c));
    for (QChar c : QStringLiteral("a- ,."))
        EXPECT_FALSE(plzKeyPasses(c));
}

TEST(FieldRules, ZoneCheckBoxes)
{
    const TZoneControls start;
    // ticking "unbeheizt" with An per zone: An disabled, hint visible, no monthly data
    TZoneControls c = dinClick(true, false, true, true, false, start);
    EXPECT_FALSE(c.btnMonat);
    EXPECT_FALSE(c.dbceZoneFlaeche);
    EXPECT_TRUE(c.cbedtAnVisible);
    EXPECT_FALSE(c.zTemp);
    EXPECT_FALSE(c.setWintergarten.has_value());
    // unticking it on a sunspace clears "Wintergarten"
    c = dinClick(false, true, true, true, true, start);
    EXPECT_EQ(c.setWintergarten, std::optional<bool>(false));
    EXPECT_TRUE(c.dbceZoneFlaeche);
    // An computed from Ve: always the hint
    c = dinClick(false, false, false, true, false, start);
    EXPECT_FALSE(c.dbceZoneFlaeche);
    EXPECT_TRUE(c.cbedtAnVisible);
    // ticking the sunspace sets "DIN" and disables An and the air change
    c = wigaClick(true, false, true, false, start);
    EXPECT_EQ(c.setDIN, std::optional<bool>(true));
    EXPECT_TRUE(c.WiGaBitBtn);
    EXPECT_FALSE(c.lblZLW);
    EXPECT_FALSE(c.cbedtAnVisible);
    c = wigaClick(false, true, true, true, c);
    EXPECT_FALSE(c.WiGaBitBtn);
    EXPECT_TRUE(c.cbedtAnVisible);
    EXPECT_TRUE(c.lblZLW);
    EXPECT_FALSE(c.setDIN.has_value());
}

TEST(FieldRules, FcOfSunProtection)
{
    const struct {
        int item;
        bool found;
        double g;
        int glazing;
        double fc;
    } cases[] = {
        {7, true, 0.40, 1, 0.30}, {7, true, 0.60, 1, 0.25}, {3, true, 0.60, 1, 0.8}, {3, true, 0.60, 0, 0.75},
        {3, true, 0.40, 1, 0.75}, {7, false, 0.40, 1, 0.25}, {0, true, 0.3, 0, 1.0},  {8, true, 0.4001, 1, 0.35},
        {11, true, 0.41, 0, 0.5},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(*fcOfItem(c.item, c.found, c.g, c.glazing), c.fc, 1e-12) << c.item << " " << c.g;
    EXPECT_FALSE(fcOfItem(1, true, 0.4, 0).has_value());
    EXPECT_STREQ(fcItems()[6].Text, fcItems()[10].Text);
}

TEST(FieldRules, LockAndCommands)
{
    int tables = 0;
    for (const TLockItem& l : lockItems())
        tables += l.Kind == 't';
    EXPECT_EQ(tables, 7);
    EXPECT_TRUE(lockNote(true).startsWith(QString::fromUtf8("Das Projekt ist derzeit gegen Änderungen gesperrt.\r\n")));
    EXPECT_EQ(lockNote(false), QString::fromUtf8("Das Projekt ist nun gegen Änderungen gesperrt."));

    // PV: February has 28 days; 28 × 100 × 24/1000 × 10 × 0.9 × 1000/1000 = 604.8 → 605; halves to even
    std::array<double, 12> g{};
    g.fill(100);
    const std::array<int, 12> pv = pvGains(g, 10, 0.9, 1000);
    EXPECT_EQ(pv[1], 605);
    EXPECT_EQ(pv[0], 670); // 669.6
    // no irradiance, no gain
    std::array<double, 12> none{};
    EXPECT_EQ(pvGains(none, 10, 1, 1), (std::array<int, 12>{}));

    EXPECT_TRUE(fensterAssistentRefusal(true, 1).isEmpty());
    EXPECT_FALSE(fensterAssistentRefusal(true, 2).isEmpty());
    EXPECT_FALSE(fensterAssistentRefusal(false, 1).isEmpty());
    EXPECT_EQ(gedatransRefusal(true, 100, 100, 100),
              QStringLiteral("Der Praxisnachweis GeDaTrans kann nur aus den Stammdaten erstellt werden."));
    EXPECT_FALSE(gedatransRefusal(false, 100, 0.0005, 100).isEmpty());
    EXPECT_TRUE(gedatransRefusal(false, 100, 100, 100).isEmpty());
    for (int m : {5, 7})
        EXPECT_EQ(verbrauchRefusal(m), QString::fromUtf8("Im Bauteilverfahren können keine Verbrauchswerte eingegeben werden."));
    EXPECT_TRUE(verbrauchRefusal(1).isEmpty());
    EXPECT_TRUE(importRefusal(ImportKind::Lumeta, 1).isEmpty());
    EXPECT_EQ(importRefusal(ImportKind::Lumeta, 2),
              QString::fromUtf8("Das Importieren von ZAM Lumeta bei existierenden Varianten ist nicht mehr möglich."));
    EXPECT_EQ(closeQuestion(QStringLiteral("/p/Haus Meier.wb18")), QString::fromUtf8("Änderungen im Projekt Haus Meier speichern?"));
    EXPECT_EQ(tipItems({QStringLiteral("Stammdaten"), QStringLiteral("V1")}),
              (QStringList{QStringLiteral("(keine)"), QStringLiteral("V1")}));

    EXPECT_EQ(strandFilter(36, 0, 0), QStringLiteral("Typ ='3' and Funktion ='6'"));
    EXPECT_EQ(strandFilter(0, 2, 3), QStringLiteral("Funktion ='1'"));
    EXPECT_EQ(strandFilter(0, 4, 1), QStringLiteral("Typ ='1' and Funktion ='2'"));
    EXPECT_TRUE(strandFilter(-1, 2, 0).isEmpty());
    EXPECT_EQ(proofFilter(5, 3), QStringLiteral("ID < 100 and Typ = 3"));
    EXPECT_EQ(proofFilter(1, 3), QStringLiteral("ID > 100 and Typ = 3"));
    EXPECT_EQ(proofFilterWindows(7), QStringLiteral("ID > 100 and Typ = 7"));

    EXPECT_EQ(helpContexts().size(), 11u);
    EXPECT_EQ(helpUrl(QStringLiteral("file:///h"), 1014), QStringLiteral("file:///h/1014.htm"));
    EXPECT_TRUE(helpUrl(QStringLiteral("file:///h/"), 1002).isEmpty());
}
