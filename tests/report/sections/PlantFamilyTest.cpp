// The family table of the plant paragraphs the report drivers walk.
#include "report/sections/PlantFamily.h"

#include <QSet>

#include <gtest/gtest.h>

using namespace wb::report;

// First checks rules that hold for the whole table, then compares a few entries by value.
TEST(PlantFamily, MembersTitlesPrefixesAndDrivers)
{
    const auto& f = plantParagraphs();
    ASSERT_EQ(f.size(), 39U);
    QSet<QString> names, prefixes;
    for (const TPlantParagraph& p : f) {
        EXPECT_TRUE(QString::fromLatin1(p.member).startsWith(QStringLiteral("Write")));
        names.insert(QString::fromLatin1(p.member));
        EXPECT_FALSE(p.titles.isEmpty()) << p.member;
        EXPECT_TRUE(p.wg || p.nwg) << p.member;
        // A title marked in nwgOnly must also stand in titles, so the list restricts existing
        // titles and cannot add one.
        for (const QString& t : p.nwgOnly)
            EXPECT_TRUE(p.titles.contains(t)) << p.member;
        // An empty key is allowed. The closing underscore keeps similar prefixes apart: "hgen1_"
        // does not match an object named hgen17_5, which a bare "hgen1" would.
        for (const QString& k : p.prefixes + p.contexts)
            EXPECT_TRUE(k.isEmpty() || k.endsWith(u'_')) << p.member;
        // The set swallows repeats, so a prefix shared by two paragraphs passes here; the contexts
        // are checked above but not collected.
        for (const QString& k : p.prefixes)
            prefixes.insert(k);
    }
    // The size check above counts entries and this one counts distinct names. Together they catch
    // a member that is listed twice in place of another.
    EXPECT_EQ(names.size(), 39);
    // the prefixes name the kernel objects once, except the cooling circuit's two paragraphs
    EXPECT_TRUE(prefixes.contains(QStringLiteral("emisH14_")));
    // Dereferenced without a check, so a missing member would crash the test here instead of
    // failing it.
    EXPECT_EQ(plantParagraph(QStringLiteral("WriteHeatingEmission"))->prefixes.size(), 14);

    const struct {
        const char* member;
        bool wg, nwg;
        const char* firstTitle;
    } cases[] = {
        {"WriteDHWPipes", true, true, "Trinkwarmwasser Verteilerleitungen"},
        {"WriteHeatingCircuitAHU", false, true, "Heizung Heizkreis für RLT-Erzeugungseinheit"},
        {"WriteHallHeating", false, true, "dezentrale Hallenheizung"},
        {"WriteResidentialChiller", true, false, "Kühlung Kälteerzeuger Kompressionskältemaschine Wohungskühlung"},
        {"WriteBoiler", true, true, "Heizung Standardkessel"},
        {"WriteHeatPump", true, true, "Elektrowärmepumpe Heizung ("},
        {"WriteWindTurbine", true, true, "Strom aus regenerativer Energie - Windkraft-Anlage"},
    };
    for (const auto& c : cases) {
        const TPlantParagraph* p = plantParagraph(QString::fromLatin1(c.member));
        // plantParagraph() gives null for an unknown member, as the last check of this test
        // expects, so the pointer is asserted before it is used.
        ASSERT_TRUE(p) << c.member;
        EXPECT_EQ(p->wg, c.wg) << c.member;
        EXPECT_EQ(p->nwg, c.nwg) << c.member;
        EXPECT_EQ(p->titles.front(), QString::fromUtf8(c.firstTitle)) << c.member;
    }
    // The comparison includes the order: hgen17_ and hgen18_ stand before hgen3_, which is not
    // numeric order.
    EXPECT_EQ(plantParagraph(QStringLiteral("WriteBoiler"))->prefixes,
              (QStringList{"hgen1_", "hgen2_", "hgen17_", "hgen18_", "hgen3_", "hgen4_"}));
    EXPECT_EQ(plantParagraph(QStringLiteral("WriteCoolingPump"))->nwgOnly,
              (QStringList{QStringLiteral("Kühlung Primärkreispumpe"), QStringLiteral("Kühlung Rückkühlkreispumpe")}));
    EXPECT_EQ(plantParagraph(QStringLiteral("WriteDHWStubPipes")), nullptr);
}

// Headings are compared with their markup, the leading "#F" and the closing carriage return. The
// component name follows the title after a colon, while a reference heading consists of the name
// alone.
TEST(PlantFamily, HeadingsAndTableNames)
{
    EXPECT_EQ(plantParagraphHeading(QStringLiteral("Heizung Erzeugungseinheit"), QStringLiteral("Kessel EG")),
              QStringLiteral("#FHeizung Erzeugungseinheit: Kessel EG\r"));
    EXPECT_EQ(plantReferenceHeading(QStringLiteral("Referenz-Kessel")), QStringLiteral("#FReferenz-Kessel\r"));
    // the block's variant: two variants name the same component's tables apart
    EXPECT_EQ(plantMonthlyTableName(QStringLiteral("unitDHW_12"), 1), QStringLiteral("tab_unitDHW_12_1"));
    EXPECT_EQ(plantMonthlyTableName(QStringLiteral("unitDHW_12"), 2), QStringLiteral("tab_unitDHW_12_2"));
}
