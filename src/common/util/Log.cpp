/*
 * Writes stamped lines to one log file under a single mutex, and drops them while no file is open,
 * so createLogFile must succeed first. The plain calls format their text in vout and pass it to
 * write_logfile; the folded calls go through foldedOut, which writes the first line of a kind and
 * counts the repeats. Both paths end in writeRawLocked, which adds the stamp, cuts the line,
 * flushes it and starts a new file at the cap. The methods ending in Locked take no lock
 * themselves and expect the caller to hold m_lock.
 */
#include "common/util/Log.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "common/util/Utf8Cut.h"
#include "engine/Console.h"
#include "engine/LazyInstance.h"
#include "engine/Time.h"
#include "platform/bridge/JavaBridge.h"

namespace {

const char* const kStartLine = "-------------------------started-------------------------------------------";
const char* const kClosedLine = "--------------------------closed---------------------------------";
constexpr long long kFoldMs = 1000;  // lines of one kind are written at most once in this time

// A steady clock, so a change of the device's time neither stretches nor shortens a fold.
long long steadyMs()
{
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The file that takes the lines of the file before it was capped.
std::string rotatedPath(const char* path) { return std::string(path) + ".1"; }

struct ChannelRow {
    int platformId;
    const char* suffix;
};

// Channel builds with a folder of their own. Ids 0 and 3 and every id
// without a row use the plain "quorvel" folder.
const ChannelRow kChannelRows[] = {
    {1, "_Orvik"}, {2, "_Zyq"}, {4, "_Tesma"}, {5, "_Brunn"}, {6, "_Kelto"}, {7, "_Wadrin"},
};

// Goes to the Android log instead of the file, so it needs neither an open file nor the lock. A
// null text gives a line with the time alone.
void writeAndroidError(const char* tag, const char* text)
{
    eng::TimeVal now;
    eng::Time::getTimeOfDay(&now);
    std::string line = text ? text : "";
    line += " ; time: ";
    line += std::to_string(static_cast<int>(now.tv_sec));
    eng::Console::androidError(tag ? tag : Log::kAndroidTag, line.c_str());
}

}  // namespace

const char* logChannelSuffix(int platformId)
{
    for (const ChannelRow& row : kChannelRows)
        if (row.platformId == platformId)
            return row.suffix;
    return "";
}

// Makes the instance at load and closes its file at exit, in the place of a
// destructor.
class Log::ClosedAtExit {
public:
    ClosedAtExit() { Log::GetInstance(); }
    ~ClosedAtExit() { Log::GetInstance()->closeAtExit(); }
};

Log::ClosedAtExit Log::s_closedAtExit;

Log::Log() : m_file(nullptr) { m_path[0] = '\0'; }

Log* Log::GetInstance() { return eng::leakedInstance<Log>(); }

// Writes the outstanding fold counts but no closing line. Clearing m_file makes later log calls
// from other exit code do nothing.
void Log::closeAtExit()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file) {
        writeFoldsLocked(0, true);
        std::fclose(m_file);
        m_file = nullptr;
    }
}

// Works in two locked parts. In between, the calls to Java and to m_device run without the lock,
// and a line logged meanwhile is dropped because m_file is already null.
bool Log::createLogFile()
{
    {
        tthread::lock_guard<tthread::mutex> guard(m_lock);
        if (m_file) {
            std::fclose(m_file);
            m_file = nullptr;
        }
        m_path[0] = '\0';
    }

    // Stays 0, which means the plain folder, when the Java side gives no answer.
    int platformId = 0;
    int answered = 0;
    if (bridge::callStaticInt("com/velqomart/quorvel/Quorvel", "getPlatformID", "()I", answered)) {
        platformId = answered;
        if (m_device)
            m_device->setLogPlatformId(platformId);
    }
    const char* suffix = logChannelSuffix(platformId);
    if (m_device)
        m_device->setLogChannelSuffix(suffix);

    // Platform id 4, for example, gives a folder ending in "/quorvel_Tesma", and id 0 one ending
    // in "/quorvel".
    std::string folder = (m_device ? m_device->get_sdCardPath_android() : std::string()) + "/quorvel" + suffix;

    tthread::lock_guard<tthread::mutex> guard(m_lock);
    int n = std::snprintf(m_path, sizeof m_path, "%s/quorvel_log.txt", folder.c_str());
    if (n < 0 || static_cast<size_t>(n) >= sizeof m_path) {
        // A cut path would name some other file.
        m_path[0] = '\0';
        return false;
    }
    // A run's log is its file and what rotated out of it, never an older run's.
    std::remove(rotatedPath(m_path).c_str());
    m_file = std::fopen(m_path, "wt");
    if (!m_file)
        return false;
    // The size and the folds are reset before the first line, because writeLineLocked writes due
    // folds first and would carry counts of the previous log into this one.
    m_written = 0;
    for (Fold& fold : m_folds)
        fold = Fold{};
    writeLineLocked("I", kStartLine);
    return true;
}

void Log::write_logfile(const char* level, const char* text)
{
    if (!level || !text)
        return;
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file)
        writeLineLocked(level, text);
}

void Log::writeLineLocked(const char* level, const char* text)
{
    // Due counts go out ahead of the new line. No timer writes them: a count waits for the next
    // line or for the file to be closed.
    writeFoldsLocked(foldNow(), false);
    writeRawLocked(level, text);
}

long long Log::foldNow() const { return m_foldClock ? m_foldClock() : steadyMs(); }

// Frees each slot whose time is over, or every used slot when all is set, in which case now is not
// used. A fold begun at 5000 ms is still kept at 5999 and is written out at 6000.
void Log::writeFoldsLocked(long long now, bool all)
{
    for (Fold& fold : m_folds) {
        if (!fold.format || (!all && now - fold.since < kFoldMs))
            continue;
        writeFoldCountLocked(fold);
        fold = Fold{};
    }
}

void Log::writeFoldCountLocked(const Fold& fold)
{
    // The line came only once and is already in the log.
    if (fold.more == 0)
        return;
    char text[kLineSize];
    std::snprintf(text, sizeof text, "... and %llu more like it: %s", fold.more, fold.first);
    writeRawLocked("E", text);
}

void Log::rotateLocked()
{
    std::fclose(m_file);
    const std::string previous = rotatedPath(m_path);
    // The rename replaces an earlier rotated file, so at most two files of a run remain: the
    // current one and the one before it.
    std::rename(m_path, previous.c_str());
    m_file = std::fopen(m_path, "wt");
    m_written = 0;
    // Without a new file m_file stays null, and lines are dropped until createLogFile opens one
    // again.
    if (!m_file)
        return;
    const std::string line = "the log reached its cap: the lines before are in " + previous;
    writeRawLocked("I", line.c_str());
}

void Log::writeRawLocked(const char* level, const char* text)
{
    if (!m_file)
        return;  // a rotation could not open the new file
    eng::TimeVal tv;
    eng::Time::getTimeOfDay(&tv);
    // The stamp changes once a second; the lock guards the cached one.
    static time_t stampSecond = -1;
    static char when[64];
    // The local time is worked out only when the second changes; other lines reuse the text in
    // when.
    if (tv.tv_sec != stampSecond) {
        time_t seconds = static_cast<time_t>(tv.tv_sec);
        struct tm local;
        localtime_r(&seconds, &local);
        std::snprintf(when, sizeof when, "%04d_%02d_%02d-%02d_%02d_%02d", local.tm_year + 1900, local.tm_mon + 1,
                      local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
        stampSecond = seconds;
    }

    char line[kLineSize];
    // The limit on the level keeps the head short whatever the caller passes. For the level "E"
    // the head takes 26 bytes, which leaves the line size less 28 for the text.
    int head = std::snprintf(line, sizeof line, "[%.32s]\t[%s]\t", level, when);
    if (head < 0)
        return;
    size_t room = sizeof line - static_cast<size_t>(head) - 2;  // newline and terminator
    size_t len = Misc::utf8CutLength(text, std::strlen(text), room);
    std::memcpy(line + head, text, len);
    size_t total = static_cast<size_t>(head) + len;
    line[total++] = '\n';
    line[total] = '\0';
    std::fwrite(line, 1, total, m_file);
    // Each line is handed to the system at once, so it is not lost in a buffer if the process
    // dies.
    std::fflush(m_file);
    m_written += total;
    // The size is checked after writing, so a file may pass the cap by part of its last line.
    if (m_written >= m_maxBytes)
        rotateLocked();
}

void Log::vout(const char* level, const char* format, va_list args)
{
    bool ready;
    {
        tthread::lock_guard<tthread::mutex> guard(m_lock);
        // Spares the formatting when nothing would be written. The lock is let go before
        // formatting, so write_logfile tests the file again.
        ready = format && m_file;
    }
    if (!ready)
        return;
    char text[kLineSize];
    int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0)
        return;
    // The result is the full length, so this means the text was cut, perhaps inside a UTF-8
    // sequence; the end moves back to the last complete one.
    if (static_cast<size_t>(n) >= sizeof text)
        text[Misc::utf8CompleteLength(text, sizeof text - 1)] = '\0';
    write_logfile(level, text);
}

void Log::error_folded(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Every call with this format is one kind, whatever its arguments are.
    foldedOut(0, false, format, args);
    va_end(args);
}

void Log::error_folded_by(long long key, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    // Calls with the same format but different keys are separate kinds, each with its own first
    // line and count.
    foldedOut(key, true, format, args);
    va_end(args);
}

// A kind is the format's address with the key, so the format should be a literal and not a reused
// buffer. Calls of one kind at 0, 300, 900 and 1200 ms write the first line and count the next
// two; the call at 1200 writes "... and 2 more like it" and then its own line as a new first one.
void Log::foldedOut(long long key, bool keyed, const char* format, va_list args)
{
    if (!format)
        return;
    char text[kLineSize];
    const int n = std::vsnprintf(text, sizeof text, format, args);
    if (n < 0)
        return;
    if (static_cast<size_t>(n) >= sizeof text)
        text[Misc::utf8CompleteLength(text, sizeof text - 1)] = '\0';
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (!m_file)
        return;
    const long long now = foldNow();
    // Slots past their time are freed first, so a match found below is always within its second.
    writeFoldsLocked(now, false);
    Fold* free = nullptr;
    Fold* shared = nullptr;  // the kind of this format's keys past the table
    Fold* oldest = nullptr;
    for (Fold& fold : m_folds) {
        if (fold.format == format && !fold.anyKey && fold.key == key) {
            ++fold.more;  // its line of this second is written
            return;
        }
        if (fold.format == format && fold.anyKey)
            shared = &fold;
        if (!fold.format && !free)
            free = &fold;
        if (fold.format && (!oldest || fold.since < oldest->since))
            oldest = &fold;
    }
    // With the table full, further keys of this format are counted together in its shared slot
    // instead of pushing out another kind on each call.
    if (!free && shared) {
        ++shared->more;
        return;
    }
    Fold* slot = free;
    if (!slot) {
        // More kinds at once than slots: the oldest is counted out early, and
        // its place takes every further key of this format.
        writeFoldCountLocked(*oldest);
        // No slot is free here, so the loop has set oldest.
        slot = oldest;
    }
    *slot = Fold{};
    slot->format = format;
    slot->key = key;
    // A slot taken from another kind by a keyed call becomes the shared one. A call without a key
    // never shares, as its format is one kind already.
    slot->anyKey = keyed && !free;
    slot->since = now;
    // Only the beginning of the text is kept for the count line; the line written below is not
    // shortened to it.
    const size_t kept = Misc::utf8CompleteLength(text, std::min(std::strlen(text), sizeof slot->first - 1));
    std::memcpy(slot->first, text, kept);
    slot->first[kept] = '\0';
    writeLineLocked("E", text);
}

void Log::setMaxFileBytes(size_t bytes)
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    // A size of 0 brings back the default cap. The new cap is applied when the next line is
    // written.
    m_maxBytes = bytes > 0 ? bytes : kMaxFileBytes;
}

void Log::setFoldClock(FoldClock now)
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    // A null clock brings back the steady one.
    m_foldClock = now;
}

void Log::debug_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("D", format, args);
    va_end(args);
}

void Log::info_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("I", format, args);
    va_end(args);
}

void Log::error_out(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vout("E", format, args);
    va_end(args);
}

// Counts of folded lines still waiting in the table are not written by this.
bool Log::flushLog()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file)
        std::fflush(m_file);
    return true;
}

bool Log::closeLogFile()
{
    tthread::lock_guard<tthread::mutex> guard(m_lock);
    if (m_file) {
        // All counts go out before the closing line, which also leaves no fold for a later log.
        writeFoldsLocked(0, true);
        writeLineLocked("I", kClosedLine);
        std::fclose(m_file);
        m_file = nullptr;
    }
    return true;
}

void Log::PrintAndroidErrorLog(const char* text, const char* tag, ...) { writeAndroidError(tag, text); }

void Log::PrintAndroidErrorLog(const char* text, ...) { writeAndroidError(kAndroidTag, text); }
