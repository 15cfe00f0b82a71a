// The house's proof forms and plant evaluation in the saved RTF, the calculated DIN V 18599
// house's zone forms and the calculated office's non-residential forms in theirs, read back as
// text through the office suite (one call for all); the office's report also as our PDF.
#include "report/drivers/DriverFrame.h"

#include "report/engine/ReportDocument.h"
#include "report/support/House18599.h"
#include "report/support/HouseProject.h"
#include "report/support/OfficeReport.h"
#include "report/support/PrintedPages.h"
#include "project/composition/Composition.h"
#include "report/support/ReportReader.h"
#include "shell/richtext/PdfExport.h"
#include "shell/richtext/RtfReader.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace wb::report;

TEST(HouseReportOffice, SavedRtfReadsBackWithHeadingsAndNumbers)
{
    if (OfficeConverter::SofficePath().isEmpty())
        GTEST_SKIP() << "soffice is not installed";
    drivers::InstallReportDrivers();
    wbtest::report::HouseProject h;
    ASSERT_TRUE(h.calculate());
    h.compose({{17, "Nachweis nach EnEV 2014"}, {19, "Transmissionswärmeverluste der Bauteile"}, {42, "Sondernachweise"},
               {16, "Anlagenbewertung nach DIN V 4701-10:2003-08"}});
    auto f = h.run();
    ASSERT_FALSE(f->FFailed);
    wbtest::report::House18599 h18599;
    ASSERT_TRUE(h18599.calculate());
    const auto zones = h18599.write({10, 13});
    ASSERT_TRUE(h18599.log.empty()) << h18599.log.front().second.toStdString();
    // the calculated office's zones and reference building (non-residential forms 10 and 41)
    wbtest::report::Office office;
    office.run(10);
    const QString officeQh = wbtest::report::Cell(office.table("ZBCTH2H_7_5"), 7, 17);
    const QString officeFinal = wbtest::report::Cell(office.table("EPBT0_7_5"), 6, 5);
    office.frm->SaveDocument(office.dir.path() + "/zonen");
    const QString officeZones = office.frm->FSavedFile;
    office.run(41);
    office.frm->SaveDocument(office.dir.path() + "/referenz");
    const QString officeReference = office.frm->FSavedFile;
    // the office's non-residential report: zone basics, proof, short results, useful energy, lighting
    wbtest::addRow(*office.prj.p.m.VariantTables(0)->BeleuchtungTabelle, {{"ID", 1}, {"Bezeichnung", "Büroraum"}, {"Zone", 5}});
    office.run({13, 17, 26, 35, 36, 37, 38});
    ASSERT_FALSE(office.frm->FFailed);
    const QString lighting = wbtest::report::Cell(office.table("ZLDT0_7_1"), 2, 17);
    QString useful; // the useful-energy total of heating
    for (int r = 0; QTextTable* ne = office.table("NET0_7"); ++r) {
        if (r >= ne->rows())
            break;
        if (wbtest::report::Cell(ne, 0, r) == "Gesamt")
            useful = wbtest::report::Cell(ne, 1, r);
    }
    office.frm->SaveDocument(office.dir.path() + "/bericht");
    const QString officeReport = office.frm->FSavedFile;
    // a profile of this test's own, so no state of another run's office profile reaches it
    const QByteArray profile = qgetenv("WB_SOFFICE_PROFILE");
    qputenv("WB_SOFFICE_PROFILE", (h.env.dir.path() + "/soffice-profile").toLocal8Bit());
    QString error;
    const bool converted = OfficeConverter::ConvertAll({f->FSavedFile, zones->FSavedFile, officeZones, officeReference, officeReport}, "txt:Text (encoded):UTF8",
                                                      h.env.dir.path(), &error, 120000);
    if (profile.isEmpty())
        qunsetenv("WB_SOFFICE_PROFILE");
    else
        qputenv("WB_SOFFICE_PROFILE", profile);
    ASSERT_TRUE(converted) << error.toStdString();
    QFile txt(h.env.dir.path() + "/" + QFileInfo(f->FSavedFile).completeBaseName() + ".txt");
    ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(txt.readAll());
    const auto& d = h.w->Calculation().Calc().VariantData(0);
    EXPECT_TRUE(text.contains("Nachweis nach EnEV 2014 für Wohngebäude"));
    EXPECT_TRUE(text.contains("Sondernachweise"));
    EXPECT_TRUE(text.contains(FormatText("%.3n", {double(float(d.HTTotal)) / double(float(d.AEnvelope))}, false)));
    EXPECT_TRUE(text.contains(FormatText("%.1n", {double(float(d.Qp)) / double(float(d.AN))}, false)));
    EXPECT_TRUE(text.contains("(ZAM Warmbau Version 19.0.1)"));
    const QString ep = FormatText("%.2n", {double(float(d.Anlagenaufwandszahl))}, false);
    EXPECT_TRUE(text.contains("Gesamt-Anlagenaufwandszahl eP = " + ep)) << text.toStdString();
    // the zone forms: headings, the zone's tables and the balance's annual useful heat
    QFile zoneTxt(h.env.dir.path() + "/" + QFileInfo(zones->FSavedFile).completeBaseName() + ".txt");
    ASSERT_TRUE(zoneTxt.open(QIODevice::ReadOnly));
    const QString zoneText = QString::fromUtf8(zoneTxt.readAll());
    const QString qhb = wbtest::report::Cell(wbtest::report::Table(zones->TextMemo, "ZBCTH2H_10_4"), 7, 17);
    ASSERT_FALSE(qhb.isEmpty());
    for (const QString& s : {QStringLiteral("Berechnungen der einzelnen Zonen"), QStringLiteral("Übersicht der Grundlagen der Zonen"),
                             QStringLiteral("Zone: Wohnhaus"), QStringLiteral("Solare Wärmegewinne der Fenster"),
                             QStringLiteral("Wärmebilanz Heizung für die Nutzungszeit (365,0 Tage)"), qhb})
        EXPECT_TRUE(zoneText.contains(s)) << s.toStdString();
    // the non-residential forms: the office's zones with their balances and summary, the reference building's sections
    const auto readText = [&](const QString& saved) {
        QFile t(h.env.dir.path() + "/" + QFileInfo(saved).completeBaseName() + ".txt");
        return t.open(QIODevice::ReadOnly) ? QString::fromUtf8(t.readAll()) : QString();
    };
    const QString officeText = readText(officeZones), referenceText = readText(officeReference);
    ASSERT_FALSE(officeQh.isEmpty());
    for (const QString& s : {QStringLiteral("Zone: Büro"), QStringLiteral("Zone: Lager"), QStringLiteral("Berechnungen Heizung:"),
                             QStringLiteral("Zusammenfassung nach Prozessbereichen:"), officeQh, officeFinal})
        EXPECT_TRUE(officeText.contains(s)) << s.toStdString();
    for (const char* s : {"Berechnung des Referenzgebäudes", "Berechnungen Anlage Referenzgebäude:",
                          "Zusammenfassung der Ergebnisse des Referenzgebäudes", "CO2-Emission Referenzgebäude:"})
        EXPECT_TRUE(referenceText.contains(QString::fromUtf8(s))) << s;
    // the non-residential report in the office suite's text and in our PDF of the saved file
    const QString reportText = readText(officeReport);
    wb::shell::richtext::RichDocument back;
    ASSERT_TRUE(wb::shell::richtext::RtfReader().readFile(officeReport, back));
    const QString pdf = office.dir.path() + "/bericht.pdf";
    ASSERT_TRUE(wb::shell::richtext::exportPdf(back, pdf, {}, {}, &error)) << error.toStdString();
    const QString pdfText = wbtest::report::PdfText(pdf);
    ASSERT_FALSE(lighting.isEmpty());
    ASSERT_FALSE(useful.isEmpty());
    for (const char* s : {"Übersicht der Grundlagen der Zonen", "Nachweis nach EnEV 2014 für Nichtwohngebäude", "Kurzergebnisse",
                          "Berechnung des Nutzenergiebedarfes des Gebäudes", "Übersicht der Beleuchtungsbereiche",
                          "Übersicht der Räume/Raumgruppen", "Berechnungen der Beleuchtungsbereiche", "Beleuchtungsbereich Büroraum"}) {
        EXPECT_TRUE(reportText.contains(QString::fromUtf8(s))) << s;
        if (!pdfText.isEmpty()) {
            EXPECT_TRUE(pdfText.contains(QString::fromUtf8(s))) << s;
        }
    }
    for (const QString& total : {lighting, useful}) {
        EXPECT_TRUE(reportText.contains(total)) << total.toStdString();
        if (!pdfText.isEmpty()) {
            EXPECT_TRUE(pdfText.contains(total)) << total.toStdString();
        }
    }
    // the house's whole report with its contents, as the office suite prints the saved file: each
    // entry names the page its heading is on
    if (!wbtest::report::HavePoppler())
        return;
    wb::project::LoadReportComposition(h.w->model(), wb::resourceDir() + "bervor1.sel", 0);
    const auto all = h.run();
    ASSERT_FALSE(all->FFailed);
    ASSERT_GE(all->FTocEntries.size(), 15);
    const auto pages = wbtest::report::OfficePrintedWords(all->FSavedFile, h.env.dir.path());
    ASSERT_GE(pages.size(), 20u);
    wbtest::report::CheckContents(pages, all->FTocEntries, 1);
}
