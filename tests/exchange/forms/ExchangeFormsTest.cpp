// The certificate window, the registration dialog against a loopback server and the exchange
// commands without a format in this version.
#include "exchange/dibt/DibtFixtures.h"
#include "exchange/dibt/LoopbackServer.h"
#include "exchange/forms/EAW14.h"
#include "exchange/forms/ExchangeForms.h"
#include "exchange/forms/RegisterEAW.h"
#include "project/composition/CertificateFixture.h"
#include "project/compositionui/CertificateUi.h"
#include "project/compositionui/PrepareOutput.h"
#include "report/engineui/AusgabeDialog.h"
#include "project/model/ProjectFixture.h"
#include "shell/core/FormRegistry.h"
#include "support/TempDir.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QWidget>

#include <gtest/gtest.h>

using namespace wb::exchange;
using wb::shell::MemTable;
using wbtest::CannedReply;

namespace {

// Reads the field from the table's current record, so it shows what was last posted. The tests
// compare it with a server-issued number or with the placeholder text set by Registration.
QString regNr(wb::project::TProjectModel& m)
{
    return m.Tables().ProjektTabelle->fieldByName(QStringLiteral("RegNr")).asString();
}

// A project with a registration host against the loopback server; the control file is the
// residential fixture written by the program's hook.
struct Registration : wbtest::Project {
    // Each instance has its own folder and server, so files and recorded requests of one case
    // cannot leak into the next.
    wbtest::TempDir dir;
    wbtest::LoopbackServer server;
    TRegisterHost host;
    QStringList log;
    // The data source reads this flag when it is asked for data, not when it is installed. A test
    // can therefore set it after construction, as long as it does so before the click.
    bool brokenControlFile = false;
    Registration()
    {
        // The table has to be in edit mode before a field is set, and post() ends the edit. The
        // text written here is what a case without a stored number must still find afterwards.
        auto& p = *m.Tables().ProjektTabelle;
        p.edit();
        p.fieldByName(QStringLiteral("RegNr")).setAsString(QStringLiteral("noch nicht beantragt"));
        p.post();
        host.Settings.Endpoint = server.url();
        host.Settings.Login = QStringLiteral("muster");
        // The limit also appears in the text of the silence case: 1000 ms is reported as "1
        // Sekunden". Changing it means changing that expected text too.
        host.Settings.TimeoutMs = 1000;
        // Answers the password question without opening a window. The value is distinctive so that
        // the test can search the visible log for it.
        host.Prompt = [](const QString&) { return std::optional<QString>(QStringLiteral("geheim")); };
        host.ControlFile = dir.file(QStringLiteral("EAW.xml"));
        // Writes the number straight into the project. EnsureEditMode comes first because the
        // table was left posted by the constructor, and the post makes the number outlast a later
        // failure of the control file or the hand-over.
        host.StoreNumber = [this](const QString& nr) {
            auto& t = *m.Tables().ProjektTabelle;
            wb::project::TProjectModel::EnsureEditMode(t);
            t.fieldByName(QStringLiteral("RegNr")).setAsString(nr);
            t.post();
        };
        // The source is set through a free function and so outlives any one dialog. Both callbacks
        // capture this, so the fixture must stay in place while they are installed, and the
        // destructor takes them out again.
        setDibtSource({[this](TDibtControlData& d, QString*) {
                           d = wbtest::residentialData();
                           if (brokenControlFile)
                               d.Anlass = 0; // the schema wants a reason
                           return true;
                       },
                       [this](int, const QString& t) { log << t; }});
        // The path is read from the host at each call. The hook takes its data from the source
        // installed above and fails when there is none.
        host.WriteControlFile = [this](const QString& nr, bool placeholder, bool validate) {
            return WriteDIBtControlFileHook(nr, placeholder, host.ControlFile, validate);
        };
    }
    // Runs before the members are destroyed, so no installed callback can reach a log or flag that
    // is already gone.
    ~Registration() { setDibtSource({}); }
};

} // namespace

// Runs the dialog once per row against scripted replies. The request count shows how far each run
// came: one request fetches the number, a second hands over the control file. With an invalid
// control file the number is already stored, but the run stops at one request.
TEST(RegisterEAW, EachAnswerWithItsLogAndProjectState)
{
    const struct {
        const char* what;
        QList<CannedReply> replies;
        bool broken;
        int result;
        const char* storedNumber; // empty: not stored
        const char* logPart;
        int requests;
    } cases[] = {
        {"registered", {{200, wbtest::numberReply("BE-2026-000000042")}, {200, wbtest::acceptedReply()}}, false, 1,
         "BE-2026-000000042", "Interne Validierung der Kontrolldatei OK...\r\n", 2},
        {"fault", {{500, wbtest::faultReply("Kontingent erschöpft")}}, false, 0, "",
         "Der Registrierungsserver meldet: Kontingent erschöpft", 1},
        {"http 500", {{500, "oops"}}, false, 0, "", "Der Registrierungsserver meldet den HTTP-Status 500.", 1},
        {"broken xml", {{200, "<s:Envelope"}}, false, 0, "", "Die Antwort des Registrierungsservers ist ungültig", 1},
        {"wrong number", {{200, wbtest::numberReply("BE-26-42")}}, false, 0, "", "die Registriernummer \"BE-26-42\"", 1},
        {"silence", {{0, {}}}, false, 0, "", "nicht innerhalb von 1 Sekunden geantwortet", 1},
        // the number is kept when what follows fails
        {"control file invalid", {{200, wbtest::numberReply("BE-2026-000000043")}}, true, 0, "BE-2026-000000043",
         "Die Kontrolldatei ist nicht gültig, sie wird nicht übergeben.", 1},
        {"hand-over refused", {{200, wbtest::numberReply("BE-2026-000000044")}, {500, wbtest::faultReply("Datei abgelehnt")}},
         false, 0, "BE-2026-000000044", "Der Registrierungsserver meldet: Datei abgelehnt", 2},
    };
    for (const auto& c : cases) {
        // A new fixture per row resets the project's number, the scripted replies and the recorded
        // requests.
        Registration r;
        r.server.replies = c.replies;
        r.brokenControlFile = c.broken;
        // Starts at a value no row expects, so a callback that is not run fails the comparison
        // below.
        int result = -1;
        QString shownLog, caption;
        // The callback takes the place of the modal loop: it receives the finished dialog, drives
        // it and returns its result. That value must come back as rc, which is why rc and result
        // are checked separately.
        const int rc = ShowRegisterEAWDialog(r.host, nullptr, true, [&](QDialog& d) {
            auto& dlg = static_cast<TfrmRegisterEAW&>(d);
            caption = dlg.windowTitle();
            // click() calls the connected slots directly and returns after them, so the result and
            // the log read next belong to the completed attempt.
            dlg.btnDoRegister->click();
            result = dlg.result();
            shownLog = dlg.Log->toPlainText();
            // Holds after success and after every kind of failure, so the user can try again in
            // the same dialog.
            EXPECT_TRUE(dlg.btnDoRegister->isEnabled()) << c.what;
            return dlg.result();
        });
        EXPECT_EQ(rc, c.result) << c.what;
        EXPECT_EQ(result, c.result) << c.what;
        EXPECT_EQ(caption, QStringLiteral("Energieausweis registrieren (Testregistrierung!)"));
        // An empty string in the row means that nothing was stored, and then the placeholder from
        // the fixture must have survived.
        const QString want = *c.storedNumber ? QString::fromLatin1(c.storedNumber) : QStringLiteral("noch nicht beantragt");
        EXPECT_EQ(regNr(r.m), want) << c.what;
        // The text widget hands its lines back separated by a plain \n, so the \r of the expected
        // text is dropped first: "OK...\r\n" is searched as "OK...\n". The literals are read as
        // UTF-8 because of their umlauts.
        EXPECT_TRUE(shownLog.contains(QString::fromUtf8(c.logPart).remove(QLatin1Char('\r')))) << c.what << "\n"
                                                                                                << shownLog.toStdString();
        EXPECT_FALSE(shownLog.contains(QStringLiteral("geheim"))) << c.what;
        EXPECT_EQ(r.server.requests.size(), c.requests) << c.what;
        if (c.result == 1) {
            // the handed-over file is the one written without the check, under the number
            QFile f(r.host.ControlFile);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            const QByteArray xml = f.readAll();
            EXPECT_TRUE(xml.contains("<Registriernummer>BE-2026-000000042</Registriernummer>"));
            EXPECT_TRUE(xml.contains("<Platzhalter>false</Platzhalter>"));
            // Comparing the Base64 of the whole file shows that the bytes sent are the bytes on
            // disk, not a second rendering of the same data.
            EXPECT_TRUE(r.server.requests[1].contains(xml.toBase64()));
        }
        // Besides the line in the dialog, the check of the control file must have reported through
        // the source's own log callback.
        if (c.broken) {
            EXPECT_FALSE(r.log.isEmpty());
        }
    }
}

namespace {

// The certificate window over a project: the builder writes a small RTF naming the kind of copy.
struct Certificate : Registration {
    TEAW14Host eaw;
    // Keeps the order of the builds: "Vorabzug" for a draft, the number itself for a registered
    // copy.
    QStringList built;
    QWidget owner;
    Certificate()
    {
        eaw.Model = &m;
        eaw.Variant = 0;
        eaw.RtfFile = dir.file(QStringLiteral("Energieausweis von Haus.rtf"));
        // The base class has already set its path at this point. Using the same file lets the
        // window archive the control file that the registration wrote.
        eaw.ControlFile = host.ControlFile;
        eaw.Build = [this](bool provisional, const QString& nr) {
            built << (provisional ? QStringLiteral("Vorabzug") : nr);
            QFile f(eaw.RtfFile);
            if (!f.open(QIODevice::WriteOnly))
                return false;
            // The mark is the text by which the tests tell the two kinds of copy apart, both in
            // the window's pages and in the PDF.
            const QByteArray mark = provisional ? "Vorabzug ohne Registriernummer" : "Registriernummer: " + nr.toLatin1();
            // \'fc and \'e4 are the RTF escapes for ü and ä. They check the character decoding on
            // the way to the page and the PDF, where "für Wohngebäude" is expected.
            f.write("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 ENERGIEAUSWEIS f\\'fcr Wohngeb\\'e4ude\\par " + mark
                    + "\\par}");
            return true;
        };
        // Runs the real registration dialog with one click and passes its result on: 1 after a
        // complete registration, 0 otherwise.
        eaw.Register = [this] {
            return ShowRegisterEAWDialog(host, nullptr, false, [](QDialog& d) {
                static_cast<TfrmRegisterEAW&>(d).btnDoRegister->click();
                return d.result();
            });
        };
        // The registry creates the window from the owner widget, so the host travels as a property
        // of that widget. Only a pointer is stored, hence the host must live as long as the
        // window.
        owner.setProperty(kCertificateHostProperty, QVariant::fromValue(&eaw));
    }
};

// Needs the external pdftotext program; "-" sends its text to standard output. If the program is
// missing or takes longer than 30 seconds the result is empty, and the caller's contains() check
// fails instead of hanging.
QString pdfText(const QString& file)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {file, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

} // namespace

// Takes one project through draft, registration and reopening. The second opening depends on the
// number and flags that the first one left in the table.
TEST(EAW14, DraftThenLoopbackRegistrationGivesTheRegisteredCertificateWithArchiveAndLocks)
{
    registerExchangeForms();
    Certificate c;
    // Exactly enough replies for one registration: the number and the acceptance of the control
    // file.
    c.server.replies = {{200, wbtest::numberReply("BE-2026-000000042")}, {200, wbtest::acceptedReply()}};

    // through the project window's command: the registry finds the window by the owner's host
    wb::project::TCertificateHost ch;
    ch.Owner = &c.owner;
    ch.Model = &c.m;
    ch.TempDir = c.dir.path() + QStringLiteral("/");
    ch.Message = [](const QString&, const QString&) {};
    wb::project::TCertificateInput in = wbtest::passingCertificate();
    QString pdf = c.dir.file(QStringLiteral("vorab.pdf"));
    ch.ExecCertificate = [&](QDialog& d) {
        auto& w = dynamic_cast<TfrmEAW14&>(d);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("Energieausweis EnEV 2014"));
        // Nothing has been clicked yet, so opening the window must already have built the draft.
        EXPECT_TRUE(w.provisional());
        EXPECT_TRUE(w.Pages->isReadOnly());
        EXPECT_TRUE(w.Pages->toPlainText().contains(QStringLiteral("Vorabzug ohne Registriernummer")));
        // the window's PDF command
        c.eaw.AskPdfFile = [&](const QString&) { return pdf; };
        w.btnPdf->click();
        EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("ENERGIEAUSWEIS für Wohngebäude")));

        // registration: number stored, registered copy built with it, flags and archive row
        w.btnRegister->click();
        EXPECT_FALSE(w.provisional());
        EXPECT_TRUE(w.btnRegister->isChecked());
        EXPECT_TRUE(w.Pages->toPlainText().contains(QStringLiteral("Registriernummer: BE-2026-000000042")));
        EXPECT_FALSE(w.Pages->toPlainText().contains(QStringLiteral("Vorabzug")));
    };
    EXPECT_EQ(wb::project::ShowCertificate(ch, in).Step, wb::project::TCertificateStep::Open);
    EXPECT_EQ(c.built, (QStringList{QStringLiteral("Vorabzug"), QStringLiteral("BE-2026-000000042")}));
    MemTable& p = *c.m.Tables().ProjektTabelle;
    EXPECT_EQ(regNr(c.m), QStringLiteral("BE-2026-000000042"));
    // A successful registration has to set all three flags; the second half of the test then takes
    // back only one of them.
    for (const char* f : {"EAWValid", "EAWCreated", "EAWLocked"})
        EXPECT_TRUE(p.fieldByName(QString::fromLatin1(f)).asBoolean()) << f;
    MemTable& a = *c.m.Tables().EAWArchivTabelle;
    ASSERT_EQ(a.recordCount(), 1);
    a.first();
    EXPECT_EQ(a.fieldByName(QStringLiteral("RegNr")).asString(), QStringLiteral("BE-2026-000000042"));
    EXPECT_EQ(a.fieldByName(QStringLiteral("Variante")).asInteger(), 0);
    EXPECT_TRUE(a.fieldByName(QStringLiteral("KontrollXML")).asString().contains(QStringLiteral("<Registriernummer>BE-2026-000000042")));
    // The archive holds the PDF as raw bytes, recognised by the signature at the start of every
    // PDF file.
    EXPECT_TRUE(a.fieldByName(QStringLiteral("ArchivPDF")).asBytes().startsWith("%PDF"));
    EXPECT_TRUE(a.fieldByName(QStringLiteral("ArchivRTF")).asString().startsWith(QStringLiteral("{\\rtf1")));
    EXPECT_TRUE(c.m.Modified());

    // a valid certificate not yet issued with a stored number: rebuilt with that number
    p.edit();
    p.fieldByName(QStringLiteral("EAWCreated")).setAsBoolean(false);
    p.post();
    in.EAWValid = true;
    // Emptied so that the list shows only what the second opening builds.
    c.built.clear();
    // This callback clicks nothing, so the registered state must come from the stored number
    // alone.
    ch.ExecCertificate = [&](QDialog& d) {
        auto& w = dynamic_cast<TfrmEAW14&>(d);
        EXPECT_FALSE(w.provisional());
        EXPECT_TRUE(w.btnRegister->isChecked());
    };
    wb::project::ShowCertificate(ch, in);
    EXPECT_EQ(c.built, QStringList{QStringLiteral("BE-2026-000000042")});
    EXPECT_EQ(c.server.requests.size(), 2); // no second registration
    // The registry is shared by the whole process, so the entries are removed before other tests
    // run.
    unregisterExchangeForms();
}

// Creates the window directly, without the registry. A refused number must leave the draft as it
// was: no second build, no archive row and no lock.
TEST(EAW14, FailedRegistrationKeepsTheDraftAndTheArchiveEmpty)
{
    Certificate c;
    c.server.replies = {{500, wbtest::faultReply("Aussteller gesperrt")}};
    TfrmEAW14 w(&c.eaw);
    w.CreateEAWClick();
    w.btnRegister->click();
    EXPECT_TRUE(w.provisional());
    // The button is checkable and would stay pressed after the click, so the window has to reset
    // it when the registration fails.
    EXPECT_FALSE(w.btnRegister->isChecked());
    EXPECT_EQ(c.built, QStringList{QStringLiteral("Vorabzug")});
    EXPECT_EQ(c.m.Tables().EAWArchivTabelle->recordCount(), 0);
    EXPECT_FALSE(c.m.Tables().ProjektTabelle->fieldByName(QStringLiteral("EAWLocked")).asBoolean());
    // a file that is not RTF: a box, the shown pages stay
    QStringList boxes;
    c.eaw.Message = [&](const QString& cap, const QString& t) { boxes << cap + QLatin1Char(':') + t; };
    // The builder reports success although the content is unusable, so the problem can only be
    // noticed when the window loads the file.
    c.eaw.Build = [&](bool, const QString&) {
        QFile f(c.eaw.RtfFile);
        f.open(QIODevice::WriteOnly);
        f.write("kein RTF");
        return true;
    };
    w.CreateEAWClick();
    EXPECT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes.value(0).startsWith(QStringLiteral("Fehler:Der Energieausweis \"")));
    EXPECT_TRUE(w.Pages->toPlainText().contains(QStringLiteral("Vorabzug ohne Registriernummer")));
}

TEST(EAW14, PrintsEveryPageAndTheRegistryMakesTheRegistrationDialog)
{
    Certificate c;
    TfrmEAW14 w(&c.eaw);
    w.CreateEAWClick();
    // Printing goes to a PDF file, so no printer is needed and the printed text can be read back.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString pdf = c.dir.file(QStringLiteral("druck.pdf"));
    printer.setOutputFileName(pdf);
    w.PrintTo(printer);
    EXPECT_TRUE(pdfText(pdf).contains(QStringLiteral("Vorabzug ohne Registriernummer")));

    registerExchangeForms();
    // Without the host argument the registry returns null instead of a dialog that cannot work.
    std::unique_ptr<QObject> none(wb::shell::formRegistry().create(QString::fromLatin1(kRegisterForm)));
    EXPECT_EQ(none, nullptr); // without its host
    std::unique_ptr<QObject> dlg(wb::shell::formRegistry().create(
        QString::fromLatin1(kRegisterForm), nullptr,
        {{QString::fromLatin1(kArgRegisterHost), QVariant::fromValue<TRegisterHost*>(&c.host)}}));
    EXPECT_NE(qobject_cast<TfrmRegisterEAW*>(dlg.get()), nullptr);
    unregisterExchangeForms();
}

TEST(EAW14, DraftThroughTheProjectOutput)
{
    wb::project::TPrepareHost prepare;
    QStringList notices;
    prepare.Notice = [&](const QString& c, const QString& t) { notices << c + QLatin1Char(':') + t; };
    wb::project::TOutputInput in;
    in.ProjectName = QStringLiteral("Haus");
    in.TempDir = QStringLiteral("/tmp/wb-temp/");
    TEAW14Host host;
    UsePrepareOutput(host, prepare, in);
    // The path is the temporary folder followed by "Energieausweis von ", the project name and
    // ".rtf"; here the name is "Haus".
    EXPECT_EQ(host.RtfFile, QStringLiteral("/tmp/wb-temp/Energieausweis von Haus.rtf"));
    // without the output window nothing is built and the window keeps its empty pages
    wb::shell::formRegistry().remove(QString::fromLatin1(wb::report::kAusgabeForm));
    TfrmEAW14 w(&host);
    w.CreateEAWClick();
    // With no pages loaded there is nothing to export, and the user is told exactly once why.
    EXPECT_FALSE(w.btnPdf->isEnabled());
    EXPECT_EQ(notices.size(), 1);
}

TEST(ExchangeCommands, WithoutFormatEachShowsTheNotice)
{
    registerExchangeForms();
    EXPECT_EQ(unavailableExchangeCommands(),
              (QStringList{"ExportGeDaTransWG", "ImportIsbFile", "ImportLumetaXml", "ImportCadProject", "ImportTessaroXml",
                           "ExportKfWOnlineConfirmation", "StartSfpBwExport", "ExportELCAFile"}));
    // Each name must work in two ways: called directly, where true means the name was recognised,
    // and as a hook in the form registry.
    for (const QString& name : unavailableExchangeCommands()) {
        QStringList shown;
        EXPECT_TRUE(RunUnavailableExchangeCommand(name, nullptr, [&](const QString& c, const QString& t) { shown << c << t; }));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Hinweis"),
                                      QStringLiteral("Diese Funktion steht in dieser Version nicht zur Verfügung.")}));
        EXPECT_TRUE(wb::shell::formRegistry().hook<void(QWidget*)>(name)) << name.toStdString();
    }
    // This command has an implementation of its own, so it is not in the list and gives false.
    EXPECT_FALSE(RunUnavailableExchangeCommand(QStringLiteral("StartISFPExport"), nullptr, [](auto&&...) {}));
    {   // the roadmap hand-over starts the program next to this one, a failure is shown
        wbtest::TempDir tmp;
        QStringList shown, started;
        // The last callback replaces the process start. Its false stands for a program that could
        // not be started, and the command must return it and show the error.
        EXPECT_FALSE(StartISFPExportCommand({}, tmp.path(), nullptr, [&](const QString& c, const QString& t) { shown << c << t; },
                                            [&](const QString& p, const QStringList& a) {
                                                started << p << a;
                                                return false;
                                            }));
        ASSERT_EQ(started.size(), 2);
        // Only the end is compared, because the folder is that of the running test program.
        EXPECT_TRUE(started[0].endsWith(QStringLiteral("/Stufenweg")));
        EXPECT_EQ(started[1], tmp.file(QStringLiteral("isfp.zTWGprojekt")));
        EXPECT_EQ(shown, (QStringList{QStringLiteral("Fehler"), QStringLiteral("Das Programm \"Stufenweg\" kann nicht gestartet werden.")}));
    }
    // the control-file hook of the project windows writes the source's data, checked
    Registration r;
    wb::project::TCertificateHost ch;
    ch.Model = &r.m;
    ch.TempDir = r.dir.path() + QStringLiteral("/");
    ch.Log = [&](const QString& t) { r.log << t; };
    EXPECT_TRUE(wb::project::ControlXmlClick(ch, 1, false, 150, 400, 15000, 0.4)) << r.log.join('\n').toStdString();
    QFile f(r.dir.file(QStringLiteral("EAW.xml")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_TRUE(f.readAll().contains("<Registriernummer>BY-2014-999999999</Registriernummer>"));
    // Without a source there is no data to write, so the hook reports failure. The fixture's
    // destructor clears the source once more, which changes nothing.
    setDibtSource({});
    EXPECT_FALSE(WriteDIBtControlFileHook(QStringLiteral("BY-2014-999999999"), true, r.dir.file(QStringLiteral("x.xml")), true));
    unregisterExchangeForms();
}
