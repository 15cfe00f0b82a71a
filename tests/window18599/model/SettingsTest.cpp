// The settings tree of the DIN V 18599 windows without widgets: reading it into the settings record,
// showing the record, the mode rules and the mode-dependent controls.
#include "window18599/model/Settings18599.h"
#include "window18599/model/VariantWindow.h"

#include <gtest/gtest.h>

using namespace wb::window18599;
using wb::project::TCheckKind;
using wb::project::TCheckTreeState;
using O = TConfig18599;

namespace {

TCheckTreeState tree(int kind)
{
    return TCheckTreeState(configTreeRows18599(kind));
}

TConfig18599 applied(int kind, TCheckTreeState& t, int& modus, int sync = 2)
{
    TConfig18599 c;
    c.setByte(O::oEnEVFassung, 2);
    readTree18599(kind, t, c, modus, sync);
    return c;
}

} // namespace

TEST(Settings18599, ResidentialRowsAsListed)
{
    const auto& rows = configTreeRows18599(3);
    ASSERT_EQ(rows.size(), 42u);
    // headings at the top level, the two sub-headings under 31
    for (int h : {0, 4, 10, 21, 25, 31}) {
        EXPECT_EQ(rows[std::size_t(h)].kind, TCheckKind::Heading) << h;
        EXPECT_EQ(rows[std::size_t(h)].parent, -1) << h;
    }
    EXPECT_EQ(rows[34].parent, 31);
    EXPECT_EQ(rows[38].parent, 31);
    EXPECT_EQ(rows[13].parent, 12);
    EXPECT_EQ(rows[17].parent, 16);
    EXPECT_EQ(rows[7].text, QStringLiteral("alle anderen Gebäude ")); // trailing blank kept
    EXPECT_TRUE(rows[6].hint.endsWith(QStringLiteral("von mindestens 19 Grad Celsius angrenzt.")));
    EXPECT_TRUE(rows[19].hint.endsWith(QStringLiteral("nachgeweisen."))); // the typo kept
    EXPECT_EQ(rows[23].hint, QStringLiteral("Es wird ein Nachweis für eine Erweiterung/Ausbau mit neuem Wärmeerzeuger "
                                            "gemäß \r\nEnEV §9 (5) geführt. "));
    std::vector<int> ticked;
    TCheckTreeState t = tree(3);
    for (int i = 0; i < t.count(); ++i)
        if (t.checked(i))
            ticked.push_back(i);
    EXPECT_EQ(ticked, (std::vector<int>{2, 5, 11, 13, 17, 26, 35, 39}));
}

TEST(Settings18599, DefaultTreeGivesTheHandBuiltRecord)
{
    QByteArray expected(100, '\0');
    expected[0] = 2;  // SyncModus
    expected[4] = 2;  // EnEVFassung
    expected[5] = 1;  // AnforderungsStand
    expected[8] = 1;  // LuftvolumenModus
    expected[28] = 1; // RanddaemmungModus
    expected[52] = 1;
    expected[92] = 1;
    EXPECT_EQ(newConfig18599(3).bytes().toHex(), expected.toHex());

    // unlisted bytes stay as read; byte 51 is cleared by every apply
    TConfig18599 c = TConfig18599::fromBytes(QByteArray(100, '\x07'));
    TCheckTreeState t = tree(3);
    int modus = 1;
    readTree18599(3, t, c, modus, 0);
    EXPECT_EQ(c.SyncModus(), 0x07070707); // no radio button: kept
    EXPECT_EQ(c.byte(51), 0);
    EXPECT_EQ(c.byte(60), 7);
    EXPECT_EQ(c.byte(O::oBedarfsAusweis), 0);
}

TEST(Settings18599, ModeChangesOfTheCrossChecks)
{
    TCheckTreeState t = tree(3);
    // 16 in mode 1: pending; confirmed gives 6 (17 ticked by default)
    t.setChecked(16, true);
    EXPECT_TRUE(modeChangePending18599(3, t, 16, 1));
    EXPECT_EQ(modeFromItems18599(3, t, 1), 6);
    // declined: the old item back, radio exclusivity removes 16
    t.setChecked(11, true);
    EXPECT_FALSE(t.checked(16));
    EXPECT_EQ(modeFromItems18599(3, t, 1), 1);

    // 18 in mode 6: pending, a memo of one empty line, confirmed 7
    t.setChecked(16, true);
    t.setChecked(18, true);
    EXPECT_TRUE(modeChangePending18599(3, t, 18, 6));
    EXPECT_EQ(modeChangeLines18599(18, {}), QStringList{QString()});
    EXPECT_EQ(modeFromItems18599(3, t, 6), 7);

    // not a mode item, or a mode without items: never pending
    EXPECT_FALSE(modeChangePending18599(3, t, 32, 7));
    EXPECT_FALSE(modeChangePending18599(3, t, 11, 0));
    EXPECT_FALSE(modeChangePending18599(3, t, 11, 2));
    EXPECT_FALSE(modeChangePending18599(3, t, 11, 9));

    // the KfW memo follows AnModus and the climate entry
    const QStringList full = modeChangeLines18599(16, {0, false});
    const QStringList lean = modeChangeLines18599(16, {1, true});
    EXPECT_EQ(full.size(), lean.size() + 2);
    EXPECT_TRUE(full.contains(QStringLiteral("- Gebäudenutzfläche An wird mit 0,32*Ve berechnet")));
    EXPECT_TRUE(full.contains(QStringLiteral("- Klimaregion wird auf Referenzklima umgestellt")));
    EXPECT_EQ(lean.first(), QString());
}

TEST(Settings18599, ApplyEdgeCases)
{
    {   // 13 and 14 unticked: 13 ticked again, certificates only with item 12
        TCheckTreeState t = tree(3);
        t.setChecked(13, false);
        int modus = 4;
        t.setChecked(12, true);
        TConfig18599 c = applied(3, t, modus);
        EXPECT_TRUE(t.checked(13));
        EXPECT_TRUE(c.flag(O::oBedarfsAusweis));
        EXPECT_FALSE(c.flag(O::oVerbrauchsAusweis));
    }
    {   // 23 forces GebaeudeTyp 3 without moving the mark; 22 disabled
        TCheckTreeState t = tree(3);
        t.setChecked(23, true);
        int modus = 1;
        TConfig18599 c = applied(3, t, modus);
        EXPECT_EQ(c.int32(O::oGebaeudeTyp), 3);
        EXPECT_TRUE(t.checked(5));
        EXPECT_FALSE(t.enabled(22));
        EXPECT_TRUE(c.flag(O::oErweiterung));
        // shown again (after save and reopen): item 8
        TCheckTreeState shown = tree(3);
        showTree18599(3, shown, c, modus);
        EXPECT_TRUE(shown.checked(8));
        EXPECT_TRUE(shown.checked(23));
    }
    {   // in mode 5 every apply clears 22, so Sanierung stays 0
        TCheckTreeState t = tree(3);
        t.setChecked(22, true);
        int modus = 5;
        TConfig18599 c = applied(3, t, modus);
        EXPECT_FALSE(t.checked(22));
        EXPECT_FALSE(c.Sanierung());
        applyTreeEffects18599(t, modusEffects18599(5, {}));
        EXPECT_TRUE(t.enabled(22));
    }
}

TEST(Settings18599, ShowingTheRecord)
{
    TConfig18599 c = newConfig18599(3);
    {   // mode 2 is shown as 1
        TCheckTreeState t = tree(3);
        t.setChecked(15, true);
        int modus = 2;
        showTree18599(3, t, c, modus);
        EXPECT_EQ(modus, 1);
        EXPECT_TRUE(t.checked(11));
    }
    {   // KellerPerimeter 0 while 40 was ticked ticks 39
        TCheckTreeState t = tree(3);
        t.setChecked(40, true);
        int modus = 1;
        showTree18599(3, t, c, modus);
        EXPECT_TRUE(t.checked(39));
    }
    {   // unknown values tick nothing
        TConfig18599 bad = c;
        bad.setInt32(O::oLuftvolumenModus, 9);
        bad.setInt32(O::oGebaeudeTyp, -1);
        bad.setByte(O::oKellerPerimeter, 5);
        TCheckTreeState t = tree(3);
        t.setChecked(28, true);
        t.setChecked(7, true);
        t.setChecked(40, true);
        int modus = 8;
        showTree18599(3, t, bad, modus);
        EXPECT_TRUE(t.checked(28));
        EXPECT_TRUE(t.checked(7));
        EXPECT_TRUE(t.checked(40));
        EXPECT_EQ(modus, 8);
    }
}

TEST(Settings18599, ModeDependentControls)
{
    struct Case {
        int modus;
        bool changed;
        bool ewind, item13, item17, teil;
        const char* filter;
    };
    const Case cases[] = {
        {1, true, false, false, false, false, ""},   {6, true, false, false, true, false, ""},
        {3, true, true, false, false, true, ""},     {4, true, false, true, false, false, ""},
        {5, true, false, false, false, false, "ID < 100"}, {7, true, false, false, true, false, "ID > 100"},
    };
    for (const Case& k : cases) {
        const TModusEffects e = modusEffects18599(k.modus, {});
        EXPECT_EQ(e.changed, k.changed) << k.modus;
        EXPECT_EQ(e.Enabled.value(QStringLiteral("dbedtEwind"), true), k.ewind || k.modus == 5 || k.modus == 7) << k.modus;
        EXPECT_EQ(e.Enabled.value(QStringLiteral("item:13")), k.item13) << k.modus;
        EXPECT_EQ(e.Enabled.value(QStringLiteral("item:17")), k.item17) << k.modus;
        EXPECT_EQ(e.Filter, QString::fromLatin1(k.filter)) << k.modus;
        if (k.modus <= 4) {
            EXPECT_EQ(e.Enabled.value(QStringLiteral("dbcbTeilbeheizung")), k.teil) << k.modus;
        }
    }
    // 0 and 2 change nothing
    EXPECT_FALSE(modusEffects18599(0, {}).changed);
    EXPECT_FALSE(modusEffects18599(2, {}).changed);
    EXPECT_TRUE(modusEffects18599(2, {}).Enabled.isEmpty());

    // experimental: modes 1 and 6 leave the climate selection
    TModusFacts18599 f;
    f.experimental = true;
    EXPECT_FALSE(modusEffects18599(1, f).Enabled.contains(QStringLiteral("KlimaDBComboBox")));
    EXPECT_EQ(modusEffects18599(1, f).climate, TModusClimate::Same);
    EXPECT_EQ(modusEffects18599(1, {}).climate, TModusClimate::Reference);
    EXPECT_EQ(modusEffects18599(3, f).climate, TModusClimate::Free);
    EXPECT_FALSE(modusEffects18599(4, f).Enabled.value(QStringLiteral("KlimaDBComboBox"), true));
    // KfW status texts after a calculation in mode 6
    f.calcModus = 6;
    const TModusEffects kfw = modusEffects18599(6, f);
    EXPECT_EQ(kfw.StatusText, QStringLiteral("KfW"));
    EXPECT_EQ(kfw.DockCaption, QStringLiteral("EnEV 2014/KfW-Effizienzhaus"));
    EXPECT_FALSE(kfw.Enabled.value(QStringLiteral("btnShowEAW")));
    // item 22 ticked enables the data collection; DENAMode 2 the short data
    f.item22 = true;
    f.denaMode = 2;
    const TModusEffects dena = modusEffects18599(1, f);
    EXPECT_TRUE(dena.Enabled.value(QStringLiteral("dbrgDENAMode")));
    EXPECT_TRUE(dena.Enabled.value(QStringLiteral("btnDENAKurz")));
    EXPECT_FALSE(dena.Enabled.value(QStringLiteral("item:23")));
}

TEST(Settings18599, NonResidentialTree)
{
    TCheckTreeState t = tree(2);
    int modus = 1;
    TConfig18599 c = applied(2, t, modus);
    EXPECT_EQ(modus, 1);
    EXPECT_EQ(c.byte(O::oAnforderungsStand), 1);
    EXPECT_FALSE(c.OneZoneModel());
    EXPECT_FALSE(c.flag(O::oNoGroundAllZones)); // ground after DIN EN ISO 13370 ticked by default
    // the simplified one-zone procedure is mode 2; item 10 under the existing-building certificate
    t.setChecked(6, true);
    c = applied(2, t, modus);
    EXPECT_EQ(modus, 2);
    EXPECT_TRUE(c.OneZoneModel());
    t.setChecked(8, true);
    t.setChecked(10, true);
    t.setChecked(14, true); // KfW only in modes 1 and 2
    t.setChecked(16, true); // the existing building converted: the rules' BestandUmbau
    c = applied(2, t, modus);
    EXPECT_TRUE(rulesSettingsOf(c, 2).BestandUmbau);
    EXPECT_FALSE(c.flag(O::oErweiterung));
    EXPECT_EQ(modus, 4);
    EXPECT_TRUE(c.OneZoneModel());
    EXPECT_FALSE(c.flag(O::oKfW));
    // shown again
    TCheckTreeState shown = tree(2);
    showTree18599(2, shown, c, modus);
    EXPECT_TRUE(shown.checked(8));
    EXPECT_TRUE(shown.checked(10));
    EXPECT_TRUE(shown.checked(16));
    EXPECT_FALSE(shown.checked(15));
}
