/*
 * Carries project data into the hand-over file of the roadmap program and checks what arrives
 * there. Master fills the two project tables, IsfpSourceFrom gathers them with the generator lists
 * into a source, and StartISFPExport writes the file before it calls the starter. The starter is a
 * callback here, so no program runs and its arguments can be inspected. The first test reads the
 * file back with the roadmap's own loader and validator; the second covers a failed start and a
 * folder that does not exist.
 */
#include "exchange/isfp/IsfpExport.h"
#include "project/model/PrjTables.h"
#include "roadmap/log/Logger.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "roadmap/validator/ProjektValidator.h"
#include "shell/data/MemTable.h"
#include "support/TempDir.h"

#include <QFileInfo>

#include <gtest/gtest.h>

using namespace wb::exchange;

namespace {

// One project record with a known value in each field the export is checked for. Both tables are
// opened and given a record first, since fields can only be set on a record being edited.
struct Master {
    wb::project::TPrjTables t;
    Master()
    {
        auto& p = *t.ProjektTabelle;
        p.open();
        p.append();
        p.fieldByName(QStringLiteral("Straße")).setAsString(QStringLiteral("Gartenweg 3"));
        p.fieldByName(QStringLiteral("PLZ")).setAsString(QStringLiteral("14467"));
        p.fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Potsdam"));
        p.fieldByName(QStringLiteral("Baujahr")).setAsInteger(1965);
        // Free text next to the numeric year: the number must arrive as baujahr, this text as
        // baujahr_ergaenzung.
        p.fieldByName(QStringLiteral("BJGebaeude")).setAsString(QStringLiteral("1965, Anbau 1990"));
        p.fieldByName(QStringLiteral("BjAnlage")).setAsInteger(2004);
        p.fieldByName(QStringLiteral("ADIN276")).setAsFloat(142.5);
        p.post();
        auto& q = *t.ProjektTabelle2;
        q.open();
        q.append();
        // Each field gets its own name as text, so two descriptions swapped in the mapping would
        // show up at once.
        const char* fields[] = {"iSFPKeller", "iSFPKellerabgang", "iSFPWaende", "iSFPFenster", "iSFPDach",
                                "iSFPHeizung", "iSFPWaermeverteilung", "iSFPWarmwasser", "iSFPLueftung", "iSFPFazit"};
        for (const char* f : fields)
            q.fieldByName(QString::fromLatin1(f)).setAsString(QStringLiteral("Text ") + QString::fromLatin1(f));
        q.post();
    }
};

} // namespace

TEST(IsfpExport, HandOverFileReadsBackAndPassesTheValidatorOnOurFields)
{
    Master m;
    // The last value is the share, so the second generator wins with 0.8 against 0.2. Its year is
    // 0, meaning unknown, and the export falls back to the 2004 of BjAnlage.
    const std::vector<wb::project::TEAWHeizung> h = {{6, 8.0, 1990, 1, 1, 1.1, 2, 1.3, 0.2},
                                                     {13, 14.46, 0, 1, 2, 1.1, 4, 1.08, 0.8}};
    const std::vector<wb::project::TEAWTrinkwarmwasser> w = {{1, 2011, 1, 2, 1.1}};
    const TIsfpSource s = IsfpSourceFrom(*m.t.ProjektTabelle, m.t.ProjektTabelle2, false, h, w);
    wbtest::TempDir tmp;
    QString program;
    QStringList args;
    QString error, file;
    ASSERT_TRUE(StartISFPExport(s, tmp.path(), QStringLiteral("/opt/x/Stufenweg"), &error,
                                [&](const QString& p, const QStringList& a) {
                                    program = p;
                                    args = a;
                                    return true;
                                },
                                &file))
        << error.toStdString();
    EXPECT_EQ(program, QStringLiteral("/opt/x/Stufenweg"));
    ASSERT_EQ(args.size(), 1);
    EXPECT_EQ(args.front(), tmp.file(QStringLiteral("isfp.zTWGprojekt")));
    EXPECT_EQ(file, args.front());

    QString why;
    iSFP::TiSFPProjekt* p = iSFP::loadProjektFile(file, &why);
    // Stops the test here on a null project, since everything below dereferences it.
    ASSERT_NE(p, nullptr) << why.toStdString();
    EXPECT_EQ(p->objekt()->StrasseHnr(), QStringLiteral("Gartenweg 3"));
    EXPECT_EQ(p->objekt()->PLZ(), QStringLiteral("14467"));
    EXPECT_EQ(p->objekt()->baujahr(), 1965);
    EXPECT_EQ(p->objekt()->baujahr_ergaenzung(), QStringLiteral("1965, Anbau 1990"));
    EXPECT_EQ(p->techDoku()->beschr_keller(), QStringLiteral("Text iSFPKeller"));
    EXPECT_EQ(p->techDoku()->beschr_verteilung(), QStringLiteral("Text iSFPWaermeverteilung"));
    EXPECT_EQ(p->techDoku()->beschr_lueftung(), QStringLiteral("Text iSFPLueftung"));
    EXPECT_EQ(p->nutzereinfluss()->fazit(), QStringLiteral("Text iSFPFazit"));
    // the generator with the largest share; its missing year is the plant's
    EXPECT_EQ(p->bilanz()->heizung()->art(), QStringLiteral("Brennwertkessel"));
    // 14.46 is stored as 14.5, a difference of 0.04, which the tolerance of 0.05 just admits.
    EXPECT_NEAR(p->bilanz()->heizung()->leistung(), 14.46, 0.05); // the file keeps one decimal
    EXPECT_EQ(p->bilanz()->heizung()->energietraegerName(), QStringLiteral("Erdgas H"));
    EXPECT_EQ(p->bilanz()->heizung()->baujahr(), 2004);
    EXPECT_EQ(p->bilanz()->heizung()->weitere(), QStringLiteral("ja"));
    EXPECT_EQ(p->bilanz()->tww()->baujahr(), 2011);

    stufenweg::Logger log(QStringLiteral("test"));
    QString found;
    // The sink collects the validator's messages in found, which the checks below search for field
    // names.
    log.addSink(std::make_shared<stufenweg::CaptureSink>(&found));
    iSFP::ProjektValidator v;
    EXPECT_TRUE(v.validateTechDoku(p->techDoku(), &log));
    EXPECT_TRUE(v.validateBilanzKennwerteAnlageHzIst(p->bilanz()->heizung(), &log)) << found.toStdString();
    EXPECT_TRUE(v.validateBilanzKennwerteAnlageTWIst(p->bilanz()->tww(), &log));
    // the other fields of these two are the roadmap program's to fill
    v.validateSFPTexteNutzereinfluss(p->nutzereinfluss(), &log);
    // The results of these two calls are not checked, as gaps are expected there; what counts is
    // that no message names a field the export fills.
    v.validateObjekt(p->objekt(), &log);
    for (const char* ours : {"Straße/Nr", "PLZ", "\"Ort\"", "Baujahr", "Wohnfläche", "Fazit"})
        EXPECT_FALSE(found.contains(QString::fromUtf8(ours))) << ours << "\n" << found.toStdString();
    // The loader hands over a plain pointer, and the caller has to free the project.
    delete p;
}

TEST(IsfpExport, FailuresAreReportedAndAnEmptyProjectStillHandsOver)
{
    Master m;
    wbtest::TempDir tmp;
    QString error;
    // the program cannot be started: the file stays, the error names the program
    EXPECT_FALSE(StartISFPExport(IsfpSourceFrom(*m.t.ProjektTabelle, nullptr, true, {}, {}), tmp.path(),
                                 tmp.file(QStringLiteral("Stufenweg")), &error,
                                 [](const QString&, const QStringList&) { return false; }));
    // The message gives only the program's file name, although a full path was passed in.
    EXPECT_EQ(error, QStringLiteral("Das Programm \"Stufenweg\" kann nicht gestartet werden."));
    EXPECT_TRUE(QFileInfo::exists(tmp.file(QStringLiteral("isfp.zTWGprojekt"))));
    // a folder that is not there: nothing started
    bool started = false;
    // The starter both records the call and would report success, so a false result together with
    // an unset flag shows that writing failed before any start.
    EXPECT_FALSE(StartISFPExport({}, tmp.file(QStringLiteral("fehlt/auch")), QStringLiteral("Stufenweg"), &error,
                                 [&](const QString&, const QStringList&) { return started = true; }));
    EXPECT_FALSE(started);
    EXPECT_TRUE(error.startsWith(QStringLiteral("Die Übergabedatei ")));
}
