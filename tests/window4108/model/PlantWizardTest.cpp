// The plant wizard's answer code and page order.
#include "window4108/model/PlantWizard.h"

#include <gtest/gtest.h>

using namespace wb::window4108;

TEST(PlantWizard, CodeRoundTripsAndRestoresInPositionOrder)
{
    TWizardAnswers d;
    EXPECT_EQ(wizardCode(d), QStringLiteral("11001114200012000000")) << "the dialog's defaults";
    TWizardAnswers a;
    a.lTyp = 3;
    a.vtw = 2;
    a.vtwInside = a.vtwCirculation = true;
    a.twTyp = 5;
    a.uh = 1;
    a.uhSurface = 2;
    a.eh = 7;
    a.energie = 2;
    a.buffer = a.heatingSolar = a.inside = true;
    a.bestand = 2;
    a.wp = 3;
    const QString code = wizardCode(a);
    EXPECT_EQ(code, QStringLiteral("32235127423225000000"));
    TWizardAnswers r;
    ASSERT_TRUE(restoreWizardCode(code, r));
    EXPECT_EQ(r, a) << "position 5 overrides the type the distribution picks";

    // distribution without a stored storage type: the distribution's rule stands
    TWizardAnswers b;
    ASSERT_TRUE(restoreWizardCode(QStringLiteral("12000000000000000000"), b));
    EXPECT_EQ(b.vtw, 2);
    EXPECT_EQ(b.twTyp, 4);
    // code position 8 "5": the pellet boiler
    TWizardAnswers p;
    ASSERT_TRUE(restoreWizardCode(QStringLiteral("11001115200012000000"), p));
    EXPECT_EQ(p.eh, 5);
}

TEST(PlantWizard, CodesWithoutAnswersOrMalformedRestoreNothing)
{
    const TWizardAnswers d;
    for (const QString& code : {QString(), QString(20, u'0'), QStringLiteral("3223"), QStringLiteral("3x235127423225000000"),
                                QStringLiteral("3223512742322\u0663000000"),
                                QStringLiteral("32235127423225")}) {
        TWizardAnswers a;
        const bool restored = restoreWizardCode(code, a);
        if (code == QStringLiteral("32235127423225"))
            EXPECT_TRUE(restored) << "positions 15 to 20 are not needed";
        else
            EXPECT_FALSE(restored) << code.toStdString();
        if (!restored) {
            EXPECT_EQ(a, d) << code.toStdString();
        }
    }
    // characters outside the listed ones change nothing of their position
    TWizardAnswers a;
    ASSERT_TRUE(restoreWizardCode(QStringLiteral("94009999990010000000"), a));
    EXPECT_EQ(a.lTyp, 1);
    EXPECT_EQ(a.vtw, 1);
    EXPECT_EQ(a.twTyp, 1);
    EXPECT_EQ(a.eh, 4);
    EXPECT_EQ(a.energie, 0);
}

TEST(PlantWizard, PageOrderAndStartPage)
{
    TWizardAnswers water, electric;
    electric.uh = 2;
    EXPECT_EQ(wizardNextPage(wpEintrag, water), wpBestand);
    EXPECT_EQ(wizardNextPage(wpHeizungUebergabe, water), wpHeizungErzeugung);
    EXPECT_EQ(wizardNextPage(wpHeizungUebergabe, electric), wpExit);
    EXPECT_EQ(wizardNextPage(wpExit, water), wpExit);
    EXPECT_EQ(wizardPriorPage(wpExit, water, true), wpHeizungErzeugung);
    EXPECT_EQ(wizardPriorPage(wpExit, electric, true), wpHeizungUebergabe);
    EXPECT_EQ(wizardPriorPage(wpBestand, water, true), wpEintrag);
    EXPECT_EQ(wizardPriorPage(wpBestand, water, false), wpBestand);
    EXPECT_EQ(wizardPriorPage(wpLueftung, water, false), wpBestand) << "mode 3 start and << Zurück";
    EXPECT_EQ(wizardStartPage(true, 3), wpEintrag);
    for (int modus : {1, 2, 6})
        EXPECT_EQ(wizardStartPage(false, modus), wpLueftung);
    for (int modus : {3, 4, 5, 7})
        EXPECT_EQ(wizardStartPage(false, modus), wpBestand);
    EXPECT_EQ(wizardPageName(wpHeizungUebergabe), QStringLiteral("HeizungÜbergabe"));
}

TEST(PlantWizard, EnablingFollowsTheChoices)
{
    const TWizardAnswers initial;
    for (const char* off : {"lblBaujahr", "edtBaujahr", "spinBaujahr", "dbcbBereich", "lblBereichNeu", "lblWP", "cbWP"})
        EXPECT_FALSE(wizardControlEnabled(initial, QString::fromLatin1(off))) << off;
    for (const char* on : {"rbEH4", "cbEnergie", "rbUHa", "cbVTW1", "rbTWTyp3", "btnNext"})
        EXPECT_TRUE(wizardControlEnabled(initial, QString::fromLatin1(on))) << on;
    struct Case {
        void (*set)(TWizardAnswers&);
        const char* control;
        bool enabled;
    } cases[] = {
        {[](TWizardAnswers& a) { a.neu = 3; }, "dbcbBereich", true},
        {[](TWizardAnswers& a) { a.bestand = 2; }, "edtBaujahr", true},
        {[](TWizardAnswers& a) { a.bestand = 2; }, "rbEH5", false},
        {[](TWizardAnswers& a) { a.vtw = 2; }, "rbTWTyp1", false},
        {[](TWizardAnswers& a) { a.vtw = 3; }, "rbTWTyp4", true},
        {[](TWizardAnswers& a) { a.uh = 3; }, "rbUHb", false},
        {[](TWizardAnswers& a) { a.eh = 5; }, "cbEnergie", false},
        {[](TWizardAnswers& a) { a.eh = 7; }, "cbWP", true},
    };
    for (const Case& c : cases) {
        TWizardAnswers a;
        c.set(a);
        EXPECT_EQ(wizardControlEnabled(a, QString::fromLatin1(c.control)), c.enabled) << c.control;
    }
}
