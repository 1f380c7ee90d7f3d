// The minidump writer of the crash handler.
//
// Called on the crashing thread inside the signal handler, it starts a
// writer process (a copy of this one) that stops every other thread of this
// process with ptrace, reads their registers and stacks and writes a file
// in the standard minidump layout:
//   - system information (architecture, processors, kernel release);
//   - miscellaneous information with the process id;
//   - the exception: the signal as its code, si_code as its flags, the fault
//     address, and the crashing thread's registers from the signal frame;
//   - every thread with its registers and its stack from the stack pointer
//     (less the red zone) to the end of its stack mapping; a thread whose
//     stack pointer lies in a guard area (a stack overflow) gets the stack
//     mapping just above it;
//   - the memory list of those stacks;
//   - the module list: every ELF file mapped into the process, with its
//     GNU build id as the module's CodeView record ("LEpB" and the id
//     bytes), so a reader matches the dump to the exact binaries;
//   - the process's memory map (/proc/<pid>/maps) as the Linux maps stream.
// Everything runs on system calls and memory of its own: nothing locks or
// uses the C library's heap. The writer process is waited for with a
// deadline and killed past it; when it cannot be started, the dump is
// written in this process with the crashing thread only.
#pragma once

#include <csignal>
#include <sys/types.h>

namespace minidump {

struct CrashedThread {
    pid_t tid;
    int signal;
    const siginfo_t* info;
    const void* context;  // the handler's ucontext_t
};

// Writes the dump to fd (an empty regular file); true when it was complete.
bool write(int fd, const CrashedThread& crash);

// Facts that are not safe to gather inside a handler; read once when the
// handler is installed.
void prepare();

}  // namespace minidump
