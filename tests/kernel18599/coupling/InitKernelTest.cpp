/*
 * Checks how the kernel is started, first step by step and then through the main window. The first
 * test runs tInitKernel on a factory whose parts all belong to one KernelDouble, so a single call
 * list shows the order of the steps and where a failure stops them. The other two install the
 * kernel hooks, let TfrmMain start the kernel on its thread, wait for the result and then process
 * the pending events before looking at the outcome. MainEnv supplies their start options, records
 * message boxes and resets the hooks afterwards.
 */
#include "kernel18599/coupling/InitKernel.h"
#include "kernel18599/coupling/KernelHooks.h"
#include "kernel18599/support/KernelDouble.h"
#include "shell/app/MessageBoxes.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "support/TempDir.h"
#include "support/MainWindowStart.h"

#include <QCoreApplication>
#include <gtest/gtest.h>
#include <stdexcept>

using namespace wb::kernel;
using wb::kernel::testing::KernelDouble;

namespace {

// The empty deleter leaves ownership with the caller, so releasing the last pointer does not
// destroy the object. In exchange, the object has to live for as long as any of these pointers is
// used.
template <class T>
std::shared_ptr<T> borrowed(T& t)
{
    return std::shared_ptr<T>(&t, [](T*) {});
}

// The lambdas capture the double by reference, so it must outlive the factory and its copies. A
// case can replace a single entry afterwards to make just that component fail.
KernelFactory doubleFactory(KernelDouble& d)
{
    KernelFactory f;
    f.navigator = [&d] { return borrowed<IKernelNavigator>(d); };
    f.navigator2011 = [&d] { return borrowed<IKernelNavigator2011>(d.navigator2011); };
    f.enev13 = [&d] { return borrowed<IKernelEnEV13>(d.enev13); };
    f.supplement2 = [&d] { return borrowed<ISupplement2Calculator>(d.supplement2); };
    f.din13370 = [&d] { return borrowed<IDIN13370ForKernel>(d.din13370); };
    f.certificate = [&d] { return borrowed<ICreateCertificateEnEV>(d.certificate); };
    return f;
}

} // namespace

TEST(InitKernel, StepsInOrderAndTheThreeFailures)
{
    const QString engineFailed = QString::fromUtf8(kInitEngineFailed);
    struct Case {
        const char* name;
        std::function<void(KernelDouble&, KernelFactory&)> arrange;
        bool ok;
        QString text;        // the log line and the failure's text
        QStringList calls;   // the calls the double saw
    };
    // The complete sequence of a successful start. A failed start shows a leading part of it: a
    // failing GetExporter is itself recorded, so mid(0, 3) ends with it, while a factory that
    // throws for EnEV13 leaves no Attach call, so mid(0, 4) ends one step before. The directory
    // given as /res arrives with a closing slash.
    const QStringList all = {QStringLiteral("InitCalculationEngine(/res/)"), QStringLiteral("Navigator2011.Attach()"),
                             QStringLiteral("GetExporter()"), QStringLiteral("GetCalculationEngine()"),
                             QStringLiteral("EnEV13.Attach()"), QStringLiteral("Supplement2.Attach()"),
                             QStringLiteral("GetCalculationEngine()"), QStringLiteral("DIN13370.Attach()"),
                             QStringLiteral("Certificate.Attach()")};
    const Case cases[] = {
        {"ready", [](KernelDouble&, KernelFactory&) {}, true, QString(), all},
        {"negative status",
         [](KernelDouble& d, KernelFactory&) {
             d.setInitStatus(KernelStatus::WrongPassword, QStringLiteral("Das Kennwort der Kerneldatenbank ist falsch."));
         },
         false, engineFailed + QStringLiteral("\r\nDas Kennwort der Kerneldatenbank ist falsch."),
         {QStringLiteral("InitCalculationEngine(/res/)")}},
        {"component missing",
         [](KernelDouble&, KernelFactory& f) {
             // The return type is spelled out because the body just throws. It would otherwise be
             // deduced as void, and the lambda would not fit the factory entry.
             f.enev13 = []() -> std::shared_ptr<IKernelEnEV13> { throw std::runtime_error("Klasse nicht registriert"); };
         },
         false, QStringLiteral("Fehler bei InitKernel: Klasse nicht registriert"), all.mid(0, 4)},
        {"kernel call fails",
         [](KernelDouble& d, KernelFactory&) { d.failOn(QStringLiteral("GetExporter"), KernelStatus::NotSupported, QStringLiteral("kein Export")); },
         false, QStringLiteral("Fehler bei InitKernel: kein Export"), all.mid(0, 3)},
    };
    for (const Case& c : cases) {
        KernelDouble d;
        KernelFactory f = doubleFactory(d);
        // The arrangement has to come before tInitKernel is created, since that is where the
        // factory is handed over.
        c.arrange(d, f);
        TKernelObjects objects;
        tInitKernel t(objects, QStringLiteral("/res"), QStringLiteral("pw"), f);
        QStringList log;
        const auto outcome = t.Execute([&log](const QString& line) { log << line; });
        EXPECT_EQ(outcome.ok, c.ok) << c.name;
        EXPECT_EQ(log, QStringList{c.text}) << c.name; // one plain line in every case
        if (!c.ok) {
            EXPECT_EQ(outcome.error, c.text) << c.name;
            EXPECT_TRUE(outcome.fatal) << c.name;
        }
        EXPECT_EQ(d.calls(), c.calls) << c.name;
        // The certificate is the last component in the sequence, so it is set just when all steps
        // before it succeeded. For a successful start the expected log is one line with empty
        // text, as c.text is empty there.
        EXPECT_EQ(objects.KernelCertificate != nullptr, c.ok) << c.name;
        EXPECT_TRUE(objects.KernelNavigator) << c.name; // objects made so far stay
    }
}

namespace {

struct MainEnv {
    wbtest::TempDir tmp;
    wb::shell::StartOptions options;
    QStringList boxes;
    TKernelObjects objects;
    MainEnv()
    {
        options = wbtest::homeStartOptions(tmp);
        wb::shell::setInteractive(false);
        wb::shell::setBoxRecorder([this](const QString& t, const QString& m) { boxes << t + QLatin1Char('|') + m; });
    }
    // The recorder holds a pointer to this object and the hooks were installed with a reference to
    // its objects member, so both are cleared before the members go away. Otherwise a later test
    // would call into a destroyed environment.
    ~MainEnv()
    {
        wb::shell::setBoxRecorder({});
        wb::shell::shellHooks() = wb::shell::ShellHooks{};
    }
};

} // namespace

// The program starts the shipped kernel on its thread, connects the log sink and shuts it down.
TEST(KernelStart, MainWindowStartsConnectsAndShutsDown)
{
    MainEnv env;
    installKernelHooks(wb::shell::shellHooks(), env.objects);
    auto m = std::make_unique<wb::shell::TfrmMain>();
    m->InitMainWindow(env.options);
    m->StartKernelThread();
    const auto r = m->WaitForKernel();
    ASSERT_TRUE(r.ready) << r.error.toStdString();
    // The checks on the event source and its sink come after the pending events of the main thread
    // have been delivered; WaitForKernel by itself gives just the result of the start.
    QCoreApplication::processEvents();
    ASSERT_TRUE(env.objects.KernelEventSource);
    EXPECT_EQ(env.objects.KernelEventSource->sinkCount(), 1);
    EXPECT_TRUE(env.objects.CalculationEngine && env.objects.KernelExporter && env.objects.KernelCertificate);
    EXPECT_FALSE(wb::shell::shellHooks().kernelVersion(*m).isEmpty());
    // Emptied so that the warning sent next has to be the one line in the list. z_4 matches no
    // zone here and so reads as the unknown zone. The check uses endsWith, which leaves room for
    // text in front of the message.
    m->messages().clear();
    env.objects.KernelEventSource->Warning(QStringLiteral("P2_Calculator_Warning"), 5, QStringLiteral("Zone z_4"),
                                           QStringLiteral("Wert außerhalb"), QStringLiteral("A_NGF"));
    ASSERT_EQ(m->messages().lines().size(), 1);
    EXPECT_TRUE(m->messages().lines().first().endsWith(QStringLiteral("Zone \"unbekannte Zone\": Wert außerhalb (A_NGF)")))
        << m->messages().lines().first().toStdString();
    wb::shell::shellHooks().shutdownKernel(*m);
    EXPECT_FALSE(env.objects.KernelNavigator);
    EXPECT_TRUE(env.boxes.isEmpty()) << env.boxes.join(QLatin1Char('\n')).toStdString();
}

TEST(KernelStart, FailedStartEndsInOrderWithTheText)
{
    MainEnv env;
    KernelDouble d;
    // Set before the thread starts, because the start reads this status. The failure must then
    // show up in three places with the same text: in the result, in the recorded box, whose title
    // stands before the bar, and as the fatal error state of the window.
    d.setInitStatus(KernelStatus::FileMissing, QStringLiteral("Die Kerneldatenbank fehlt."));
    installKernelHooks(wb::shell::shellHooks(), env.objects, doubleFactory(d));
    auto m = std::make_unique<wb::shell::TfrmMain>();
    m->InitMainWindow(env.options);
    m->StartKernelThread();
    const auto r = m->WaitForKernel();
    EXPECT_FALSE(r.ready);
    const QString text = QString::fromUtf8(kInitEngineFailed) + QStringLiteral("\r\nDie Kerneldatenbank fehlt.");
    EXPECT_EQ(r.error, text);
    QCoreApplication::processEvents();
    EXPECT_TRUE(env.boxes.contains(QStringLiteral("Kritischer Fehler|") + text)) << env.boxes.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(m->fatalErrorSeen());
    EXPECT_FALSE(m->KernelReady());
    EXPECT_FALSE(env.objects.KernelEventSource); // no sink on a failed start
}
