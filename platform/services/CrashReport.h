#pragma once
// The crash-signal hook that the Java part installs: on a crash signal the
// Java part hears of the crash (onNativeCrashed of C2Java) before the signal
// goes on to the action that was in place before the hook.
//
// The handler runs in signal context and so does only async-signal-safe
// work: it writes one byte to a pipe and waits, up to kJavaAnswerWaitMs, for
// the answer of a watcher thread that InitCrashReport starts. The watcher is
// a normal thread (attached to the VM as a daemon thread when a VM is
// stored); it makes the Java call through the bridge, skipping a missing
// method silently, and answers. Then the signal goes on as a signal chain
// expects (signalsafe::passOn): to the handler saved for it, or, where that
// was the default action or "ignore", the process ends with the signal.
//
// Hooked, in this order: SIGILL, SIGABRT, SIGBUS, SIGFPE, SIGSEGV and
// SIGSTKFLT. SIGPIPE is left alone: the transport sends with MSG_NOSIGNAL.
// Each hooked signal reaches the handler once after InitCrashReport; later
// deliveries take the default action until the hook is installed again. The
// hook lives beside the crash-dump handler (CrashDump.h) in either order of
// installation: each hands the signal on to the other.

#include <csignal>

namespace crashreport {

// How long the handler waits for the Java part to hear of the crash.
constexpr int kJavaAnswerWaitMs = 3000;

}  // namespace crashreport

extern "C" {

// Installs the hook; installing it again renews it and keeps the actions
// saved the first time. Exported for the Java part; the library never calls it.
__attribute__((visibility("default"))) void InitCrashReport();

// The handler of the hooked signals.
void android_sigaction(int signal, siginfo_t* info, void* context);

}  // extern "C"
