// The exchange entries in the program: the control-file hook writes the active project window's
// data, the certificate window and the commands are registered while the wiring is installed.
#include "apps/wiring/ProgramStart.h"
#include "project/compositionui/CertificateUi.h"
#include "exchange/forms/ExchangeForms.h"
#include "exchange/dibt/ControlFile.h"
#include "shell/app/TfrmMain.h"
#include "shell/core/FormRegistry.h"
#include "shell/mainwin/MainCommands.h"
#include "window4108/forms/TfrmProjekt.h"

#include <QCoreApplication>
#include <QFile>
#include <QMdiArea>
#include <QPushButton>
#include <QTextEdit>
#include <gtest/gtest.h>

using namespace wb::shell;

// The same control-file call is made twice, once with no project window and once with a filled
// one, so the active window makes the difference between refusal and a written file.
TEST(ExchangeProgram, ControlFileOfTheActiveResidentialWindow)
{
    // The registry can be read as soon as this object exists; start() has not been called yet.
    wbtest::ProgramStart prog;
    auto& reg = formRegistry();
    EXPECT_TRUE(reg.contains(QStringLiteral("TfrmEAW14")));
    EXPECT_TRUE(reg.contains(QStringLiteral("TfrmRegisterEAW")));
    EXPECT_TRUE(reg.hook<void(QWidget*)>(QStringLiteral("ImportIsbFile")));
    // The hook is fetched by its function type as well as its name, and the ASSERT ends the test
    // before an empty writer could be called.
    const auto writer = reg.hook<wb::project::TControlFileWriter>(QString::fromLatin1(wb::project::kControlFileHook));
    ASSERT_TRUE(writer);
    {
        TfrmMain* main = prog.start();
        main->show();
        const QString file = prog.tmp.file("EAW.xml");
        // no project window: refused with its log line
        EXPECT_FALSE(writer(QStringLiteral("BY-2014-999999999"), true, file, true));

        main->commands()->action("mmNeuWG4108")->trigger();
        // Lets the pending events run so that the new window is the active subwindow when it is
        // asked for below.
        QCoreApplication::processEvents();
        auto* w = qobject_cast<wb::window4108::TfrmProjekt*>(main->mdiArea()->activeSubWindow());
        // The cast gives null both when no window is active and when it is of another class.
        ASSERT_TRUE(w) << prog.boxText();
        MemTable& p = *w->Tables().ProjektTabelle;
        // The table may already be in the Edit state, so edit() is called just when it is needed.
        if (p.state() != DataSetState::Edit)
            p.edit();
        p.fieldByName(QStringLiteral("Straße")).setAsString(QStringLiteral("Gartenweg 3"));
        p.fieldByName(QStringLiteral("PLZ")).setAsString(QStringLiteral("14467"));
        p.fieldByName(QStringLiteral("Ort")).setAsString(QStringLiteral("Potsdam"));
        p.fieldByName(QStringLiteral("Baujahr")).setAsInteger(1996);
        p.fieldByName(QStringLiteral("Anlass")).setAsInteger(1);
        p.post();
        // The values are posted by now, and the call that returned false above finds a window to
        // read.
        ASSERT_TRUE(writer(QStringLiteral("BY-2014-999999999"), true, file, true)) << prog.boxText();
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray xml = f.readAll();
        EXPECT_TRUE(xml.contains("<Strasse>Gartenweg 3</Strasse>"));
        EXPECT_TRUE(xml.contains("<Gebaeudeart>Wohngebaeude</Gebaeudeart>"));
        EXPECT_TRUE(xml.contains("<Baujahr-Gebaeude>1996</Baujahr-Gebaeude>"));
        // the window's "Kontroll-XML" (debug mode) checks the results first: an uncalculated project
        // is refused in the message log
        auto* control = w->findChild<QPushButton*>(QStringLiteral("btnKontrollXML"));
        // Without this check a missing button would crash the click instead of failing the test.
        ASSERT_TRUE(control);
        control->click();
        EXPECT_TRUE(main->messagePane()->toPlainText().contains(QStringLiteral("Intern: Kontroll-XML abgebrochen: fehlende Daten!")))
            << main->messagePane()->toPlainText().toStdString() << prog.boxText();
        // The typed values are not meant to be kept, so the window is marked unmodified before the
        // program is shut down.
        w->model().SetModified(false);
    }
    prog.finish();
    // The entries last as long as the installed wiring: after finish() the form name and the hook
    // can no longer be found.
    EXPECT_FALSE(reg.contains(QStringLiteral("TfrmEAW14")));
    EXPECT_FALSE(reg.hook<wb::project::TControlFileWriter>(QString::fromLatin1(wb::project::kControlFileHook)));
}
