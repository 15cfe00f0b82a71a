// The physics and overview forms saved as RTF (both back-ends) keep their cell texts in order
// through LibreOffice's text conversion (all files in one call).
#include "report/sections/AufbauPhysics.h"
#include "report/sections/BauteilOverview.h"
#include "report/sections/FensterPhysics.h"

#include "PhysicsFixture.h"
#include "shell/richtext/RtfWriter.h"
#include "support/TempDir.h"

#include <gtest/gtest.h>

using namespace wb::report;
using namespace wbtest;

TEST(PhysicsOffice, RtfTextKeepsTheCellsInOrder)
{
    wbtest::TempDir dir;
    QStringList files;
    for (Flavour fl : {Flavour::RichText, Flavour::Office}) {
        // Each flavour needs its own fixture, because the form is attached to one flavour in the
        // constructor.
        PhysSec s(1, fl);
        auto& tb = s.tables();
        // The U value is stored as 0, so the expected texts follow from the layers: 0.015 / 0.70 =
        // 0.021, 0.175 / 0.99 = 0.177 and 0.120 / 0.035 = 3.429. With the surface resistances 0.13
        // and 0.04 they add up to 3.797, and 1 / 3.797 gives 0.26.
        addRow(*tb.AufbauTabelle, {{"UWert", 0.0}, {"ID", 12}, {"Bauteilname", "Außenwand WDVS"}, {"Drucken", true},
                                   {"UMemoUsed", true}, {"Ai", 0.13}, {"Aa", 0.04},
                                   {"BSTMemo", "1;0;p;;15,0;0;0;0;\r\n2;0;ks;;175,0;0;0;0;\r\n3;0;eps;;120,0;0;0;0;"}});
        // AufbauID 12 ties this wall to the construction above; its row holds no U value, yet its
        // overview has to show 0,26. The window below is tied to its type by 60 in the same way.
        addRow(*tb.FlaechenTabelle, {{"ID", 70}, {"Bauteilname", "AW Süd"}, {"Flaeche", 24.0}, {"AufbauID", 12},
                                     {"Zone innen", 1}, {"Zone aussen", 0}, {"Ausrichtung", 5}, {"Neigung", 90.0}});
        addRow(*tb.FAufbauTabelle, {{"ID", 60}, {"Bauteilname", "Standard"}, {"Ug", 1.1}, {"G", 0.6}, {"tD65", 0.8},
                                    {"Uf", 1.4}, {"Psig", 0.06}, {"Rahmenanteil", 30.0}, {"lg", 4.2}, {"Flaeche", 1.82},
                                    {"Uw", 1.3}, {"UwMemoUsed", true}});
        addRow(*tb.FensterTabelle, {{"ID", 80}, {"Bauteilname", "F Süd"}, {"Flaeche", 2.5}, {"AufbauID", 60}, {"Uw", 1.3},
                                    {"Zone Von", 1}, {"Zone Zu", 0}, {"Drucken", true}, {"UseStandardUw", true}});
        s.reselect();
        // The four sections go into one memo, in the order in which their texts are looked up
        // below.
        WriteAufbauPhysicsSection(*s.frm, 1, 7);
        WriteAufbauOverview(*s.frm, 1, 7);
        WriteOpaqueBauteilOverview(*s.frm, 1, 7);
        WriteFensterPhysicsSection(*s.frm, 1, 7);
        // The base names must differ, since both files are converted into one folder and found
        // there again by base name.
        const QString file = dir.path() + (fl == Flavour::Office ? "/office.rtf" : "/rich.rtf");
        QString error;
        ASSERT_TRUE(wb::shell::richtext::RtfWriter::writeFile(s.frm->TextMemo, file, &error)) << error.toStdString();
        files << file;
    }
    // The skip comes after the loop, so the RTF writing is still checked on a machine without
    // LibreOffice.
    if (OfficeConverter::SofficePath().isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    qputenv("WB_SOFFICE_PROFILE", QByteArray(WB_BIN_DIR) + "/../tests/soffice-profile");
    QString error;
    ASSERT_TRUE(OfficeConverter::ConvertAll(files, "txt:Text (encoded):UTF8", dir.path() + "/Text", &error)) << error.toStdString();
    for (const QString& file : files) {
        QFile t(dir.path() + "/Text/" + QFileInfo(file).completeBaseName() + ".txt");
        ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << file.toStdString();
        const QString text = QString::fromUtf8(t.readAll());
        // The search position only moves forward. The second "Kalksandstein" therefore has to come
        // from the overview, because "Bauteil: Außenwand WDVS" was found in between.
        int at = 0;
        for (const char* s : {"Bauteilaufbau: Außenwand WDVS", "Kalkputz", "0,021", "Kalksandstein", "0,177", "EPS 035",
                              "3,429", "0,040", "3,797", "U = 1/RT = 0,26 W/(m²K)", "Bauteil: Außenwand WDVS",
                              "Kalksandstein", "Bauteil: AW Süd", "U-Wert", "0,26 W/(m²K)", "Orientierung", "S",
                              "Fenster: F Süd", "Fenster: Standard", "1,1 W/(m²K)", "0,060 W/(mK)", "1,30 W/(m²K)"}) {
            const int next = text.indexOf(QString::fromUtf8(s), at);
            EXPECT_GE(next, 0) << s << " after " << at << " in " << file.toStdString() << ":\n" << text.toStdString();
            // A missing text leaves the position alone, so one gap does not make the texts after
            // it fail as well.
            if (next >= 0)
                at = next;
        }
    }
}
