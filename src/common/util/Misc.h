// Free utility functions: trace output, files, directories and zip entries,
// CSV text, directory walks and tree copies.
//
// Every function reports failure through its result (false, 0, an empty
// buffer or the counters of an OpResult); nothing throws. Paths are POSIX
// byte strings; "/" and "\\" are both accepted as separators where noted.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "common/util/Log.h"
#include "engine/ZipArchive.h"

namespace Misc {

// ---- trace output --------------------------------------------------------

// Formats (at most 1019 characters), adds a newline when missing, writes the
// text to standard output and to the log at level "I". The formatted text is
// passed on as text, so a "%" in it stays as it is.
void trace(const char* format, ...) QV_PRINTF_LIKE(1, 2);
// The same, written to the log at level "E".
void error(const char* format, ...) QV_PRINTF_LIKE(1, 2);
// Standard output only: "file(line): message\n" when a file is given, else
// the message alone. Calls breakPoint afterwards when breakAfter is set.
void traceEx(const char* file, unsigned line, bool breakAfter, bool flag, const char* format, ...) QV_PRINTF_LIKE(5, 6);
void debugOutputString(const char* text);
// Writes "debug breakPoint hited!" and ends the process at once.
[[noreturn]] void breakPoint();
bool isDebuggerPresent();
void breakToDebugger();
void breakIfNoDebugger();

// ---- files and directories -----------------------------------------------

bool isFile(const char* path);
// One trailing "/" or "\\" is ignored; paths over 511 characters are refused.
bool isDirectory(const char* path);
// Size in bytes (files over 4 GiB read as 0xFFFFFFFF), 0 when the path
// cannot be examined.
uint32_t getFileLength(const char* path);
bool deleteFile(const char* path);
bool renameFile(const char* from, const char* to);
// Copies src to dst in 4096-byte blocks. Fails for a null path, the same file
// twice (also under two names), a source that is not a regular file, or an
// existing target when overwrite is false. A failed copy leaves no target.
bool copyFile(const char* src, const char* dst, bool overwrite);
// One directory, mode 0770; true only when created now.
bool createDirectory(const char* path);
// Every missing directory of the path ("/" or "\\" separated, at most 511
// characters); true when the whole path is a directory afterwards.
bool createDirectories(const char* path);
// The whole file; true when out is non-empty afterwards (no zero byte added).
bool readFileAll(const char* path, std::vector<char>& out);
// Writes the bytes as the whole file, creating the one directory level above
// it when missing; true when every byte was written and the file closed.
bool writeFileAll(const char* path, const void* data, size_t size);

// A file that takes the place of `path` whole or not at all: it is written under
// the temporary name path + kReplacingSuffix, and commit() flushes it and renames
// it over the path, so a crash or a kill at any byte leaves the old file or the
// new one. A durable file is on the disk before it is renamed, so that it outlives
// a power cut as well. Without a commit the temporary file goes.
class ReplacingFile {
public:
    static constexpr const char* kReplacingSuffix = ".part";
    explicit ReplacingFile(std::string path, bool durable = true);
    ~ReplacingFile();
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;
    // The open temporary file, or null when it cannot be created.
    FILE* file() const { return m_file; }
    bool write(const void* data, size_t size);
    // True when every byte written reached the disk and the file took its place.
    bool commit();

private:
    std::string m_path;
    FILE* m_file = nullptr;
    bool m_durable;
    bool m_ok = true;
};

// ---- zip entries (the application package) -----------------------------

// Owns one open minizip archive handle.
using ZipFileHandle = eng::ZipFileHandle;

// True when the archive opens and holds the entry (case-sensitive name).
bool isFileInZip(const char* zip, const char* entry);
// Reads one entry whole into out (eng::ZipArchive). False, with out emptied,
// when the archive or entry is missing, the entry is encrypted, damaged (read
// error or CRC mismatch) or larger than eng::ZipArchive::kMaxEntrySize. An
// empty entry gives true and an empty buffer.
bool readFileAllFromZip(const char* zip, const char* entry, std::vector<char>& out);

// ---- time ------------------------------------------------------------------

void sleep(int ms);
// Wall-clock milliseconds since the epoch.
int64_t getGlobalTimeMS();

// The MD5 of a file's bytes as 32 lower-case hex digits; out is left as it
// was when the file cannot be read.
void md5(const char* path, std::string& out);
// The same for an open stream, read from where it stands and closed.
void md5OfFile(FILE* file, std::string& out);

// ---- files named by outside data, below a root folder --------------------

// rel is resolved below root ("" for the working directory) one component
// at a time ("/" and "\\" both separate) and never through a link: a link
// inside root, to a file or a folder, is never followed, so nothing outside
// root is read, written, moved or deleted. Names that isSafeListPath refuses
// are refused.

// Modes "rb", "wb" and "ab+"; the writing modes make missing folders. Only
// regular files open.
FILE* openFileBelow(const char* root, const std::string& rel, const char* mode);
// A link under the name is removed itself.
bool deleteFileBelow(const char* root, const std::string& rel);
// Moves a regular file, replacing what is under `to`; makes missing folders of `to`.
bool renameFileBelow(const char* root, const std::string& from, const std::string& to);
// Length of a regular file; -1 when there is none (a link counts as none).
int64_t fileLengthBelow(const char* root, const std::string& rel);
// As readFileAll.
bool readFileAllBelow(const char* root, const std::string& rel, std::vector<char>& out);
// As md5.
void md5Below(const char* root, const std::string& rel, std::string& out);

// ---- CSV -------------------------------------------------------------------

using CSVRows = std::vector<std::vector<std::string>>;
// Reads comma-separated text: one row per line, quoted fields with "" for a
// quote, backslash escapes in fields. A quote left open ends with its line.
// False when the file cannot be read or is empty.
bool readCSV(const char* path, CSVRows& rows);
bool readCSVFromMemory(const std::vector<char>& bytes, CSVRows& rows);

// ---- directory walk, tree copy, file lists -------------------------------

class TreeWalker {
public:
    virtual ~TreeWalker() = default;
    // True to go on, false to stop the whole walk. The base traces the path.
    virtual bool operator()(bool isDirectory, const char* path);
};

class TreeMoveReporter {
public:
    // The base copies with Misc::copyFile.
    virtual bool copyFile(const char* src, const char* dst, bool overwrite);
    // True to skip the file; the base skips nothing.
    virtual bool filter(const char* path);
    // Reports one copy; the base traces "copy file: <path> succeeded|failed".
    virtual void operator()(const char* path, bool succeeded);
};

struct OpResult {
    int32_t m_failedCount = 0;
    int32_t m_succeededCount = 0;
    int32_t m_attemptedCount = 0;

    OpResult operator+(const OpResult& o) const
    {
        OpResult r;
        r.m_failedCount = m_failedCount + o.m_failedCount;
        r.m_succeededCount = m_succeededCount + o.m_succeededCount;
        r.m_attemptedCount = m_attemptedCount + o.m_attemptedCount;
        return r;
    }
    explicit operator bool() const
    {
        return m_attemptedCount > 0 && m_succeededCount == m_attemptedCount && m_failedCount == 0;
    }
};

struct FileList {
    int32_t m_fileCount = 0;
    int64_t m_totalSize = 0;
    std::vector<std::string> m_files;
};

// Depth first over every directory and regular file below root; links and
// other entry types are skipped.
void treeWalk(const char* root, TreeWalker& walker);
// Deletes everything below path, keeping path itself.
bool clearDirectory(const char* path);
bool deleteDirectory(const char* path);
// Copies every file below src into dst (the source stays).
OpResult treeMove(const char* src, const char* dst, const char* base, bool overwrite, TreeMoveReporter* reporter);
// Copies each path of the list from srcRoot into dstRoot/dstSub. A path that
// is absolute, has a ".." part or leads through a link inside the target is
// refused and counted as a failed attempt: the copy never writes outside its
// destination.
OpResult treeMoveWithList(const FileList& list, const char* srcRoot, const char* dstRoot, const char* dstSub,
                          bool overwrite, TreeMoveReporter* reporter);
// Reads the list file first (one attempt), then copies as above.
OpResult treeMoveWithList(const char* listPath, const char* srcRoot, const char* dstRoot, const char* dstSub,
                          bool overwrite, TreeMoveReporter* reporter);
bool readFileListFile(const char* path, FileList* list);
// Header "count, size" (the first line with two pieces), then one relative
// path per line.
bool readFileListFileFromMemory(const std::vector<char>& bytes, FileList* list);
// True when a list entry may be joined to a root: not empty, not absolute,
// no ".." part ("/" and "\\" both count as separators), no NUL byte.
bool isSafeListPath(const std::string& path);
bool isTreeMoving();
// Asks a running copy to stop after its current file.
bool terminateTreeMoving();

}  // namespace Misc
