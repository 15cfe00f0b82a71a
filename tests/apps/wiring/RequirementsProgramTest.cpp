// The EnEV requirements of a detached house on both residential roads, each at the level the
// project's settings tree names ("Nachweis mit Anforderungen bis 31.12.2015" / "ab 01.01.2016"):
// until 2015 the permitted primary energy is the reference building's and H'T the table value;
// from 2016 three quarters of the reference's primary energy and H'T at most the reference's.
#include "apps/wiring/Wiring.h"
#include "report/support/HouseProject.h"
#include "support/WindowFrame.h"
#include "window18599/forms/HouseInWindow.h"
#include "window18599/forms/TfrmProjekt18599.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

struct Requirements {
    double qpZul, qpRef, htZul, htRef; // kWh/(m²a) and W/(m²K), all per m² of A_N or of the envelope
};

Requirements of(const wb::project::TVarErgebnis& e)
{
    return {e.qpZul, e.QpRef / e.AN, e.HtZul, e.HtRef / e.A};
}

} // namespace

TEST(RequirementsProgram, EachRoadByItsRuleAtBothLevels)
{
    wb::apps::installWiring();
    {
        wbtest::report::HouseProject residential;
        wbtest::WindowFrame frame;
        wbtest::window18599::HouseWindow18599 h;
        auto& w18599 = h.w;
        ASSERT_TRUE(w18599) << frame.boxes.join('\n').toStdString();
        // both windows name the two levels at positions 1 and 2 of their settings tree; a new
        // project proves from 2016
        EXPECT_TRUE(residential.w->ConfigTree.checked(2));
        EXPECT_TRUE(w18599->ConfigTree.checked(2));
        const struct {
            const char* road;
            int item;
            bool from2016;
        } cases[] = {{"DIN V 4108-6", 1, false}, {"DIN V 4108-6", 2, true}, {"DIN V 18599", 1, false}, {"DIN V 18599", 2, true}};
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.road) + (c.from2016 ? " ab 01.01.2016" : " bis 31.12.2015"));
            Requirements r{};
            if (c.road[6] == '4') {
                auto& w = *residential.w;
                ASSERT_EQ(w.ConfigTree.row(c.item).text,
                          c.from2016 ? "Nachweis mit Anforderungen ab 01.01.2016" : "Nachweis mit Anforderungen bis 31.12.2015");
                w.ConfigTree.setChecked(c.item, true);
                w.ConfigItemChange(c.item);
                ASSERT_TRUE(residential.calculate()) << w.LastOutcome.Error.toStdString();
                r = of(w.VarErgebnis()[0]);
            } else {
                auto& w = *w18599;
                ASSERT_EQ(w.ConfigTree.row(c.item).text,
                          c.from2016 ? "Nachweis mit Anforderungen ab 01.01.2016" : "Nachweis mit Anforderungen bis 31.12.2015");
                w.ConfigTree.setChecked(c.item, true);
                w.ConfigItemChange(c.item);
                w.CalcBauteile(0);
                w.CalculateVariant(0, 0);
                ASSERT_TRUE(w.LastOutcome.Ok) << w.LastOutcome.Error.toStdString() << w.Messages.join('\n').toStdString();
                r = of(w.Economy().VarErgebnis[0]);
            }
            ASSERT_GT(r.qpRef, 10.0);
            ASSERT_GT(r.htRef, 0.1);
            // the detached house of less than 350 m²: H'T of the table 0,40 W/(m²K)
            EXPECT_NEAR(r.qpZul, (c.from2016 ? 0.75 : 1.0) * r.qpRef, 0.002);
            EXPECT_NEAR(r.htZul, c.from2016 ? std::min(0.40, r.htRef) : 0.40, 0.0006);
        }
    }
    wb::apps::uninstallWiring();
}

// The house's envelope as both roads count it: by outer dimensions, each window once within the
// wall that holds it. The figures are the house's own (computed apart from either road) by the
// DIN V 4108-6 factors F_x; the DIN V 18599 road takes the construction types' F_x, so its H_T
// is not the house's.
TEST(RequirementsProgram, BothRoadsCountTheHouseEnvelopeOnce)
{
    QFile f(QStringLiteral(WB_HOUSE_DIR "/house_expected.json"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject expected = QJsonDocument::fromJson(f.readAll()).object();
    wb::apps::installWiring();
    {
        wbtest::report::HouseProject residential;
        wbtest::WindowFrame frame;
        wbtest::window18599::HouseWindow18599 h;
        ASSERT_TRUE(h.w) << frame.boxes.join('\n').toStdString();
        ASSERT_TRUE(residential.calculate()) << residential.w->LastOutcome.Error.toStdString();
        h.w->CalcBauteile(0);
        h.w->CalculateVariant(0, 0);
        ASSERT_TRUE(h.w->LastOutcome.Ok) << h.w->LastOutcome.Error.toStdString() << h.w->Messages.join('\n').toStdString();
        const wb::project::TVarErgebnis& e4108 = residential.w->VarErgebnis()[0];
        const wb::project::TVarErgebnis& e18599 = h.w->Economy().VarErgebnis[0];
        const struct {
            const char* figure;
            double expected, tolerance;
            double (*of)(const wb::project::TVarErgebnis&);
            bool bothRoads;
        } cases[] = {
            {"A", expected["A"].toDouble(), 0.05, [](const wb::project::TVarErgebnis& e) { return double(e.A); }, true},
            {"H_T", expected["HT"].toDouble(), 0.05, [](const wb::project::TVarErgebnis& e) { return double(e.Ht); }, false},
            {"H'T", expected["HTstrich"].toDouble(), 0.0005, [](const wb::project::TVarErgebnis& e) { return double(e.HT); }, false},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.figure);
            ASSERT_GT(c.expected, 0.1);
            EXPECT_NEAR(c.of(e4108), c.expected, c.tolerance) << "DIN V 4108-6";
            if (c.bothRoads) {
                EXPECT_NEAR(c.of(e18599), c.expected, c.tolerance) << "DIN V 18599";
            }
        }
    }
    wb::apps::uninstallWiring();
}
