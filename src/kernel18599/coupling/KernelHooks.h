#pragma once
// Joins the kernel to the main window: the start-up thread, the event sink on the main thread,
// the shutdown when the window closes and the kernel's version text.
#include "kernel18599/coupling/KernelObjects.h"
#include "kernel18599/model/KernelEvents.h"

#include <functional>

namespace wb::shell {
struct ShellHooks;
}

namespace wb::kernel {

// The sink ConnectKernelEvents connects (the event handler with its rules).
using KernelSinkMaker = std::function<std::shared_ptr<IKernelEventSink>(std::function<void(int, const QString&)> addMessage)>;
KernelSinkMaker& kernelSinkMaker();

// Sets the shell's kernel hooks over these objects (they must outlive the main window).
void installKernelHooks(wb::shell::ShellHooks& hooks, TKernelObjects& objects, KernelFactory factory = KernelFactory::shipped());

} // namespace wb::kernel
