// The calculated fixture house (DIN V 4108-6 / 4701-10 chain with its gas condensing boiler):
// its control file validates and names its plant; its generators reach the roadmap hand-over.
#include "calc4108/chain/ChainFixture.h"
#include "calc4108/core/ProjectFixture.h"
#include "exchange/dibt/ControlFile.h"
#include "exchange/dibt/ControlSource.h"
#include "exchange/isfp/IsfpExport.h"
#include "roadmap/model/ModelClasses.h"
#include "roadmap/model/ProjektFile.h"
#include "support/TempDir.h"

#include <QDomDocument>
#include <QFile>

#include <gtest/gtest.h>

using namespace wb::exchange;

TEST(ChainHouseExchange, ControlFileOfTheCalculatedHouseValidatesAndHandsOverItsBoiler)
{
    wbtest::calc4108::TFixtureProject p;
    wbtest::calc4108::TRecordingLog log;
    wb::calc4108::TCalcChain chain{p, log};
    chainfx::buildHouse(p, chain.Calc().Settings, 0);
    chainfx::writeTechRows(p, 0, chainfx::gasBoilerPlant());
    const auto r = chain.CalculateVariant(0, 0);
    ASSERT_TRUE(r.Ok) << r.Error.toStdString();
    const auto& v = chain.Calc().VariantData(0);
    const auto& plant = chain.Plant(0);
    ASSERT_FALSE(plant.eawH.empty());

    TDibtControlData d;
    d.Anlass = 1;
    d.Ausstellungsdatum = QDate(2026, 12, 31);
    d.Aussteller.Name = QStringLiteral("Muster");
    d.Strasse = QStringLiteral("Gartenweg 3");
    d.PLZ = QStringLiteral("14467");
    d.Ort = QStringLiteral("Potsdam");
    d.BaujahrGebaeude = QStringLiteral("2020");
    d.BaujahrWaermeerzeuger = QStringLiteral("2020");
    d.AN = v.AN;
    d.A = v.AEnvelope;
    d.Qp = v.Qp;
    d.Qe = v.QE;
    d.HT = v.AEnvelope > 0 ? v.HTTotal / v.AEnvelope : 0;
    FillDibtResidentialPlant(d, plant);

    wbtest::TempDir tmp;
    const QString file = tmp.file(QStringLiteral("EAW.xml"));
    QStringList errors;
    ASSERT_TRUE(WriteDIBtControlFile(d, QStringLiteral("BY-2014-999999999"), true, file, true,
                                     [&](int, const QString& t) { errors << t; }))
        << errors.join(QLatin1Char('\n')).toStdString();
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QDomDocument doc;
    ASSERT_TRUE(doc.setContent(f.readAll()));
    auto text = [&](const char* tag) { return doc.elementsByTagName(QString::fromLatin1(tag)).at(0).toElement().text(); };
    // radiators 55/45, the boiler inside the envelope, circulation, a condensing boiler on natural gas
    EXPECT_EQ(text("Auslegungstemperatur"), QStringLiteral("55/45"));
    EXPECT_EQ(text("Heizsystem-innerhalb-Huelle"), QStringLiteral("true"));
    EXPECT_EQ(text("Trinkwarmwasser-Zirkulation"), QStringLiteral("true"));
    EXPECT_EQ(text("Waermeerzeuger-Bauweise-4701"), QStringLiteral("Brennwertkessel"));
    EXPECT_EQ(text("Energietraeger"), QStringLiteral("2"));
    EXPECT_EQ(text("Bezugsflaeche"), QStringLiteral("150.4"));
    EXPECT_EQ(doc.elementsByTagName(QStringLiteral("Warmwasserbereitungssystem")).size(), int(plant.eawTW.size()));

    TIsfpSource s;
    s.Strasse = d.Strasse;
    s.PLZ = d.PLZ;
    s.Ort = d.Ort;
    s.Heizungen = plant.eawH;
    s.Trinkwarmwasser = plant.eawTW;
    QString error, written;
    ASSERT_TRUE(StartISFPExport(s, tmp.path(), QStringLiteral("Stufenweg"), &error,
                                [](const QString&, const QStringList&) { return true; }, &written))
        << error.toStdString();
    std::unique_ptr<iSFP::TiSFPProjekt> back(iSFP::loadProjektFile(written, &error));
    ASSERT_TRUE(back) << error.toStdString();
    EXPECT_EQ(back->bilanz()->heizung()->art(), QStringLiteral("Brennwertkessel"));
    EXPECT_EQ(back->bilanz()->heizung()->energietraegerName(), QStringLiteral("Erdgas H"));
}
