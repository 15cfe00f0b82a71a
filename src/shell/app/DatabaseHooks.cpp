#include "shell/app/DatabaseHooks.h"

#ifdef WB_HAVE_DATAMODULE

#include "shell/app/MessageBoxes.h"
#include "shell/app/TfrmEinstellungen.h"
#include "shell/app/TfrmMain.h"
#include "shell/data/CsvStream.h"
#include "shell/datamodule/InitDatabase.h"
#include "shell/datamodule/TData.h"
#include "shell/base/SafeFile.h"

#include <QApplication>
#include <QThread>
#include <memory>

namespace wb::shell {

namespace {

std::unique_ptr<TData>& dataModule()
{
    static std::unique_ptr<TData> data;
    return data;
}

// Runs f on the main thread: at once there, queued from the start-up thread (which never waits
// for a box, so a closing program cannot block it).
void onMainThread(TfrmMain& main, std::function<void()> f)
{
    if (QThread::currentThread() == main.thread())
        f();
    else
        QMetaObject::invokeMethod(&main, std::move(f), Qt::QueuedConnection);
}

DataUi dataUi(TfrmMain& main)
{
    DataUi ui;
    ui.error = [&main](const QString& title, const QString& text) {
        onMainThread(main, [&main, title, text] { messageBox(&main, QMessageBox::Critical, title, text); });
    };
    ui.confirm = [&main](const QString& title, const QString& text) {
        return messageBox(&main, QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes)
               == QMessageBox::Yes;
    };
    ui.message = [&main](const QString& text) {
        onMainThread(main, [&main, text] { messageBox(&main, QMessageBox::Information, QStringLiteral("Warmbau 18"), text); });
    };
    return ui;
}

} // namespace

TData* dataModuleInstance()
{
    return dataModule().get();
}

void installDatabaseHooks(ShellHooks& hooks)
{
    if (!hooks.startDatabase) {
        hooks.startDatabase = [](TfrmMain& main) {
            DataContext ctx;
            ctx.allowDeleteStandard = [] { return frmEinstellungen() && frmEinstellungen()->model().eixDelBaustoff(); };
            ctx.debugMode = [&main] { return main.DebugMode(); };
            ctx.TextDir = main.TextDir();
            dataModule() = std::make_unique<TData>(dataUi(main), ctx);
            TData* data = dataModule().get();
            InitDatabaseInput in;
            in.DBDir = main.DBDir();
            in.DataDir = main.DataDir();
            in.CommonDir = main.CommonDir();
            in.ResourceDir = main.ResourceDir();
            in.ExeDir = main.ExeDir();
            in.kernelPassword = kernelDatabasePassword(main.Settings(), main.ResourceDir());
            main.DatabaseGate().start([data, in, &main](StartupGate& gate) -> StartupGate::Outcome {
                InitDatabaseUi ui;
                ui.message = [&main](const QString& text) {
                    onMainThread(main, [&main, text] { messageBox(&main, QMessageBox::Information, QStringLiteral("Warmbau 18"), text); });
                };
                ui.warning = [&main](const QString& text) {
                    onMainThread(main, [&main, text] { messageBox(&main, QMessageBox::Warning, QStringLiteral("Warnung"), text); });
                };
                const InitDatabaseResult r = tInitDatabase(*data, in, ui).Execute();
                if (r.DBDir != in.DBDir) { // the fallback folder, for this run
                    const QString dir = r.DBDir;
                    onMainThread(main, [&main, dir] { main.folders().DBDir = dir; });
                }
                if (r.fatal)
                    return {false, r.fatalText, true};
                if (r.terminate)
                    return {false, r.text, true};
                if (!r.kernelError.isEmpty())
                    gate.report(mkError, r.kernelError);
                else
                    gate.report(mkNote, r.text);
                return {true, {}, false};
            });
        };
    }
    if (!hooks.mergeDatabaseUpdates) {
        hooks.mergeDatabaseUpdates = [](TfrmMain& main) {
            TData* d = dataModule().get();
            if (!d)
                return;
            const QString updates = main.ResourceDir() + QStringLiteral("dbupdate/");
            const QString ini = main.DBDir() + QStringLiteral("dbupdates.ini");
            d->MergeDatabaseUpdates(QStringLiteral("Grafik"), QStringLiteral("Bezeichnung"), d->GrafikTabelle(), updates, ini);
            d->MergeDatabaseUpdates(QStringLiteral("Tabelle"), QStringLiteral("Bezeichnung"), d->TabellenTabelle(), updates, ini);
            d->MergeDatabaseUpdates(QStringLiteral("Sondernachweis"), QStringLiteral("Bezeichnung"), d->SondernachweisTabelle(),
                                    updates, ini);
            d->MergeDatabaseUpdates(QStringLiteral("WB"), QStringLiteral("Bezeichnung"), d->WBTabelle(), updates, ini);
        };
    }
    if (!hooks.klimaTarget) {
        hooks.klimaTarget = [](TfrmMain& main) {
            KlimaTarget t;
            TData* d = dataModule().get();
            if (!d)
                return t;
            MemTable& k = d->KlimaTabelle();
            t.exists = [&k](int plz, const QString& von) {
                return k.active() && k.locate(QStringLiteral("PLZ;VonDatum"), {plz, von});
            };
            t.append = [&k](const KlimaRecord& r) {
                k.append();
                k.fieldByName(QStringLiteral("PLZ")).setAsInteger(r.PLZ);
                k.fieldByName(QStringLiteral("VonDatum")).setAsString(r.VonDatum);
                k.fieldByName(QStringLiteral("Faktor")).setAsFloat(r.Faktor);
                k.post();
            };
            const QString target = main.DataDir() + QStringLiteral("klima.adb");
            t.save = [&k, target] {
                wb::SafeSaveFile f(target);
                if (!f.open(QIODevice::WriteOnly) || f.write(saveTableStream(k, CsvStreamFormat::kbmCSVStreamFormat())) < 0
                    || !f.commitChecked())
                    throw EDatabaseError(QStringLiteral("Die Datei %1 kann nicht geschrieben werden.").arg(target));
            };
            return t;
        };
    }
}

} // namespace wb::shell

#else

namespace wb::shell {

void installDatabaseHooks(ShellHooks&) {}

TData* dataModuleInstance()
{
    return nullptr;
}

} // namespace wb::shell

#endif
