#include "kernel18599/coupling/KernelHooks.h"

#include "kernel18599/calc/KernelCalculation.h"
#include "kernel18599/calc/KernelEnEV.h"
#include "kernel18599/coupling/InitKernel.h"
#include "kernel18599/coupling/KernelMessages.h"
#include "shell/app/ShellHooks.h"
#include "shell/app/TfrmMain.h"
#include "shell/core/MessageLog.h"
#include "shell/datamodule/InitDatabase.h"

#include <QCoreApplication>

namespace wb::kernel {

KernelSinkMaker& kernelSinkMaker()
{
    static KernelSinkMaker maker = [](std::function<void(int, const QString&)> add) -> std::shared_ptr<IKernelEventSink> {
        return std::make_shared<TEventHandler>(std::move(add));
    };
    return maker;
}

void installKernelHooks(wb::shell::ShellHooks& hooks, TKernelObjects& objects, KernelFactory factory)
{
    using wb::shell::TfrmMain;
    calc::installKernelCalculation(); // before the kernel thread runs
    calc::installEnEVCalculation();
    TKernelObjects* objs = &objects;
    hooks.startKernel = [objs, factory](TfrmMain& main) {
        // the password is read here and handed to the work only
        const QString password = wb::shell::kernelDatabasePassword(main.Settings(), main.ResourceDir());
        main.KernelGate().start(tInitKernel::work(*objs, main.ResourceDir(), password, factory));
    };
    hooks.connectKernelEvents = [objs](TfrmMain& main) {
        if (!objs->KernelNavigator)
            return;
        objs->KernelEventSource = &objs->KernelNavigator->GetEventSource();
        TfrmMain* m = &main;
        objs->KernelEventSink = kernelSinkMaker()([m](int level, const QString& text) { m->AddMessage(level, text); });
        objs->KernelEventCookie = objs->KernelEventSource->Connect(objs->KernelEventSink.get());
        QCoreApplication::processEvents();
    };
    hooks.shutdownKernel = [objs](TfrmMain& main) {
        if (main.KernelGate().state() == wb::shell::StartupGate::State::Running)
            main.KernelGate().wait();
        objs->Shutdown();
    };
    hooks.kernelVersion = [objs](TfrmMain& main) {
        if (main.KernelReady() && objs->KernelNavigator)
            return objs->KernelNavigator->FileVersion();
        return QString();
    };
}

} // namespace wb::kernel
