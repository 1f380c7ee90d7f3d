// The update log: one time-stamped line per call appended to
// "updateReslog.txt" in the folder set once by setLogPath. Each call opens,
// appends and closes the file; a line that cannot be written goes to the
// standard error stream.
#pragma once

#include "common/util/Log.h"

// Keeps dir (a folder ending in "/", or empty) as the log's folder.
void setLogPath(const char* dir);
// The log file's path ("" before setLogPath).
const char* getLogFilePath();
// Lines are cut at 2047 bytes, time stamp and newline included. The number
// of bytes written.
int logUtil(const char* format, ...) QV_PRINTF_LIKE(1, 2);
