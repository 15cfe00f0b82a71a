// The main window as it is without a project, after a project window closed.
#include "project/forms/ProjectHost.h"
#include "project/forms/WindowHelpers.h"

#include <gtest/gtest.h>

using namespace wb::project;

TEST(NoProject, PanelsEmptyAndNeutralHintsWithTheWindowsOwnEp)
{
    TDefaultProjectHost host;
    setProjectHost(&host);
    for (int panel : {1, 3, 4, 5})
        host.SetStatusPanel(panel, QStringLiteral("alt"));
    ShowNoProject(QStringLiteral("Anlagenaufwandszahl ep [-]"));
    setProjectHost(nullptr);
    for (int panel : {1, 3, 4, 5})
        EXPECT_TRUE(host.statusPanels.value(panel).isEmpty()) << panel;
    EXPECT_EQ(host.sonder, (QPair<QString, QString>("(kein Sondernachweis)", "(kein Sondernachweis)")));
    ASSERT_EQ(host.liveShown, 1);
    EXPECT_EQ(host.live.Sonder1Hint, QStringLiteral("kein Sondernachweis"));
    EXPECT_EQ(host.live.Hint.value("tooledtep"), QStringLiteral("Anlagenaufwandszahl ep [-]"));
    EXPECT_EQ(host.live.Hint.value("tooledtQp"), QString::fromUtf8("Primärenergiebedarf Qp [kWh/a]"));
    EXPECT_EQ(host.live.Hint.size(), 10);
}
