// The per-run log file and the Android error log.
//
// One file per run, "<SD card>/quorvel<channel suffix>/quorvel_log.txt",
// opened by createLogFile and truncated each time it is opened. A line is
// "[level]\t[YYYY_MM_DD-hh_mm_ss]\ttext\n", written with one call and
// flushed at once. Nothing is written while no file is open. Every access to
// the file holds one lock, so lines from several threads never interleave.
//
// The level functions take a printf format: pass outside text (server
// strings, file contents) as an argument ("%s"), never as the format. Texts
// longer than the line buffer are cut to fit. Passwords, tokens and keys are
// never written to the log.
//
// Lines whose number a peer decides (one per bad frame or message) go
// through error_folded: of the lines of one kind (a format, and a key that
// tells lines of one format apart, such as a message id), the first of each
// second is written and the rest are counted; once that second is over, one
// line "... and N more like it: FIRST LINE" follows (written by the next
// line of any kind, or at close). Past kFoldKinds kinds at once, further
// keys of a format share one kind. The file holds at most its cap: past it,
// the file is kept as "<name>.1" (replacing an earlier one) and a new one is
// started.
#pragma once

#include <cstdarg>
#include <cstddef>
#include <cstdio>
#include <string>

#include "common/util/tthread.h"

namespace eng {
template <class T>
class LazyInstance;
}

#if defined(__GNUC__)
#define QV_PRINTF_LIKE(fmt, args) __attribute__((format(printf, fmt, args)))
#else
#define QV_PRINTF_LIKE(fmt, args)
#endif

// What the log file needs of the device record: the SD-card root its
// channel folder lies in, and a place for the platform id and the channel
// suffix it learns. The updater's record (updateGlobal) is one; the
// application hands it to Log::setDevice before it opens the file.
class LogDevice {
public:
    virtual std::string get_sdCardPath_android() const = 0;
    // The platform id the Java part answered.
    virtual void setLogPlatformId(int platformId) = 0;
    virtual void setLogChannelSuffix(const std::string& suffix) = 0;

protected:
    ~LogDevice() = default;
};

class Log {
public:
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // The one instance, made at load and never destroyed: threads still
    // running at exit (downloads, loaders, the network) may log while the
    // statics are destroyed. At exit its file is closed without the closing
    // line (pending counts of folded lines are written first); lines after
    // that are dropped.
    static Log* GetInstance();

    // The device record createLogFile reads and fills; null (the default)
    // leaves the folder below "/" and records nothing.
    void setDevice(LogDevice* device) { m_device = device; }

    // Asks the Java part for the platform id, stores it and the channel
    // suffix in the device record, and opens the log file in the channel
    // folder (which must exist). True when the file is open and the start
    // line was written. An open file is closed first.
    bool createLogFile();

    void debug_out(const char* format, ...) QV_PRINTF_LIKE(2, 3);
    void info_out(const char* format, ...) QV_PRINTF_LIKE(2, 3);
    void error_out(const char* format, ...) QV_PRINTF_LIKE(2, 3);
    // As error_out, folded by kind (see above): the format alone, or the
    // format and key.
    void error_folded(const char* format, ...) QV_PRINTF_LIKE(2, 3);
    void error_folded_by(long long key, const char* format, ...) QV_PRINTF_LIKE(3, 4);

    // One line with the given level and text (not a format); nothing when
    // either is null or no file is open.
    void write_logfile(const char* level, const char* text);

    bool flushLog();
    // Writes the closing line and closes the file when one is open.
    bool closeLogFile();

    // One message at error priority in the Android system log: the text
    // (never used as a format), " ; time: " and the time in seconds. The
    // variable arguments are ignored.
    static void PrintAndroidErrorLog(const char* text, const char* tag, ...);
    static void PrintAndroidErrorLog(const char* text, ...);

    static constexpr size_t kLineSize = 4096;
    static constexpr const char* kAndroidTag = "quorvel";

    // The cap of the log file in bytes (kMaxFileBytes unless set).
    static constexpr size_t kMaxFileBytes = 8 * 1024 * 1024;
    void setMaxFileBytes(size_t bytes);
    // Milliseconds of a monotonic clock, by which lines are folded; null
    // gives the system's steady clock back.
    using FoldClock = long long (*)();
    void setFoldClock(FoldClock now);

private:
    friend class eng::LazyInstance<Log>;
    class ClosedAtExit;

    Log();
    ~Log() = default;
    void closeAtExit();
    void vout(const char* level, const char* format, va_list args);
    void writeLineLocked(const char* level, const char* text);  // caller holds m_lock, file open
    void writeRawLocked(const char* level, const char* text);
    void rotateLocked();
    // The count lines of kinds whose second is over (all of them when all).
    void writeFoldsLocked(long long now, bool all);
    long long foldNow() const;

    // One kind of folded line.
    struct Fold {
        const char* format = nullptr;  // with key, the kind; null for a free slot
        long long key = 0;
        bool anyKey = false;          // the kind of every key past the table
        long long since = 0;          // when its written line was
        unsigned long long more = 0;  // lines counted since
        char first[160] = {};         // the start of its written line
    };
    static constexpr int kFoldKinds = 64;
    void foldedOut(long long key, bool keyed, const char* format, va_list args);
    void writeFoldCountLocked(const Fold& fold);

    FILE* m_file;
    LogDevice* m_device = nullptr;
    char m_path[1024];
    tthread::mutex m_lock;
    size_t m_written = 0;  // bytes in the open file
    size_t m_maxBytes = kMaxFileBytes;
    FoldClock m_foldClock = nullptr;
    Fold m_folds[kFoldKinds];

    static ClosedAtExit s_closedAtExit;
};

// Suffix of the per-channel SD-card folder ("quorvel" + suffix) for a
// platform id; empty for ids 0, 3 and every id without a row.
const char* logChannelSuffix(int platformId);
