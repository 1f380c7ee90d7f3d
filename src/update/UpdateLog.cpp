#include "update/UpdateLog.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "common/util/tthread.h"

namespace {

constexpr size_t kMaxLine = 2047;
constexpr size_t kMaxPath = 1023;

tthread::mutex& pathLock()
{
    static tthread::mutex* lock = new tthread::mutex;
    return *lock;
}

char g_logFile[kMaxPath + 1] = "";

}  // namespace

void setLogPath(const char* dir)
{
    tthread::lock_guard<tthread::mutex> guard(pathLock());
    const int n = std::snprintf(g_logFile, sizeof g_logFile, "%supdateReslog.txt", dir ? dir : "");
    if (n < 0 || static_cast<size_t>(n) >= sizeof g_logFile)
        g_logFile[0] = '\0';  // a cut path would name some other file
}

const char* getLogFilePath()
{
    tthread::lock_guard<tthread::mutex> guard(pathLock());
    return g_logFile;
}

int logUtil(const char* format, ...)
{
    char line[kMaxLine + 1];
    size_t used = 0;
    const time_t now = std::time(nullptr);
    if (now > 0) {
        tm local{};
        localtime_r(&now, &local);
        used = std::strftime(line, sizeof line, "%Y-%m-%d %H:%M:%S ", &local);
    }
    va_list args;
    va_start(args, format);
    const int n = format ? std::vsnprintf(line + used, sizeof line - used - 1, format, args) : 0;
    va_end(args);
    if (n > 0)
        used += static_cast<size_t>(n) < sizeof line - used - 1 ? static_cast<size_t>(n) : sizeof line - used - 2;
    line[used++] = '\n';
    line[used] = '\0';

    char path[kMaxPath + 1];
    {
        tthread::lock_guard<tthread::mutex> guard(pathLock());
        std::memcpy(path, g_logFile, sizeof path);
    }
    FILE* f = path[0] ? std::fopen(path, "a+") : nullptr;
    if (f == nullptr) {
        std::fputs(line, stderr);
        return static_cast<int>(used);
    }
    std::fputs(line, f);
    std::fclose(f);
    return static_cast<int>(used);
}
