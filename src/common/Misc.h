// Free utility functions: trace output.
#pragma once

#include "common/Log.h"

namespace Misc {

// Formats (at most 1019 characters), adds a newline when missing, writes the
// text to standard output and to the log at level "I". The formatted text is
// passed on as text, so a "%" in it stays as it is.
void trace(const char* format, ...) QV_PRINTF_LIKE(1, 2);
// The same, written to the log at level "E".
void error(const char* format, ...) QV_PRINTF_LIKE(1, 2);
// Standard output only: "file(line): message\n" when a file is given, else
// the message alone. Calls breakPoint afterwards when breakAfter is set.
void traceEx(const char* file, int line, bool breakAfter, int flag, const char* format, ...) QV_PRINTF_LIKE(5, 6);
void debugOutputString(const char* text);
// Writes "debug breakPoint hited!" and ends the process at once.
[[noreturn]] void breakPoint();
bool isDebuggerPresent();
void breakToDebugger();
void breakIfNoDebugger();

} // namespace Misc
