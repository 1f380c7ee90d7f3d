// Byte-range downloads: the repair download, whose five workers fetch the
// data of damaged files straight out of their base packages, and a ranged
// download of one large file in one or five parts with a state file.
#include <curl/curl.h>

#include <cstdio>
#include <cstring>
#include <memory>

#include "common/HttpClient/CurlEasy.h"
#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "engine/Console.h"
#include "update/AnswerCheck.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/UpdateTransfer.h"

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

constexpr int kRepairWorkers = 5;
constexpr int32_t kFiveRangesFrom = 5242880;  // 5 MiB and more: five ranges
// Layout of a state record: two number fields of 32 bytes, then folder, part name and URL of 256
// each, 2 * 32 + 3 * 256 = 832. The offsets in the reading and writing code must agree with it.
constexpr size_t kRecordSize = 832;

// Writes the bytes [start, end] of the remote file: all of a 206 answer, or
// that window of a 200 answer from a server that ignores the range.
struct RangeTarget {
    // Opened and closed by transferRange; the callback only borrows it.
    FILE* file = nullptr;
    CURL* handle = nullptr;
    int64_t start = 0;
    int64_t end = 0;
    int64_t seen = 0;  // body bytes of a 200 answer so far
    // Counts the bytes stored by this transfer alone, not those a part already held from an
    // earlier one.
    int64_t written = 0;
    updatecurl::AnswerCheck answer;
    bool done = false;  // the window is complete
};

// Called by curl for each piece of the body. Returning the full count lets the transfer go on,
// even when the bytes were dropped; returning less makes curl abort with a write error. The done
// flag tells transferRange whether such an abort was the wanted end.
size_t writeRange(char* data, size_t size, size_t count, void* target)
{
    RangeTarget* t = static_cast<RangeTarget*>(target);
    const size_t bytes = size * count;
    // The body of an answer that isn't accepted is swallowed instead of stored, so an error page
    // doesn't end up in the file; transferRange then fails on the status.
    if (!t->answer.take(t->handle))
        return bytes;
    const bool whole = t->answer.code == 200;  // a server that ignores the range
    const char* p = data;
    size_t n = bytes;
    if (whole) {
        // Skip to the window's start; stop once it is complete.
        const int64_t skip = t->start - t->seen;
        // The skip is worked out before seen moves on. With start 100 and pieces of 60 bytes, the
        // first piece has skip 100 and is dropped whole; the second has skip 40 and keeps its last
        // 20 bytes. From then on skip is zero or negative.
        t->seen += static_cast<int64_t>(bytes);
        if (skip >= static_cast<int64_t>(bytes))
            return bytes;
        if (skip > 0) {
            p += skip;
            n -= static_cast<size_t>(skip);
        }
    }
    // Both ends are inclusive, hence the + 1: the window 100 to 149 holds 50 bytes.
    const int64_t room = t->end - t->start + 1 - t->written;
    if (room <= 0) {
        t->done = true;
        return 0;  // ends the transfer: nothing more is wanted
    }
    if (static_cast<int64_t>(n) > room)
        n = static_cast<size_t>(room);
    if (std::fwrite(p, 1, n, t->file) != n)
        return 0;
    t->written += static_cast<int64_t>(n);
    // A 200 answer would go on past the window to the end of the package, so it is aborted here. A
    // 206 answer ends by itself and is allowed to finish normally.
    if (t->written == t->end - t->start + 1) {
        t->done = true;
        return whole ? 0 : bytes;
    }
    return bytes;
}

// Curl's own counters cover a single part, so they are ignored and the progress is summed over all
// part files instead. Returning 0 tells curl to continue.
int multiProgress(void* process, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    static_cast<CupdateProcess*>(process)->muti_downloadProgress_call();
    return 0;
}

// Holds borrowed pointers only; downloadbycurlmutil keeps both the range and this struct alive
// until the thread is joined.
struct RangeArgs {
    CupdateProcess* process;
    tag_THREADNODEINFO* range;
};

// The record is zeroed: a field keeps its last byte as the terminator.
void putField(char* record, size_t offset, size_t size, const std::string& text)
{
    // At most size - 1 characters are copied, so a text of 256 or more in a 256-byte field is cut
    // to 255.
    text.copy(record + offset, size - 1);
}

// The bounded length keeps a field without a terminator from running on into the next one.
std::string getField(const char* record, size_t offset, size_t size)
{
    return std::string(record + offset, strnlen(record + offset, size));
}

}  // namespace

// Turns a range's target into a path below the documents folder, or refuses it. With documents
// "/d/", folder "/d/res/" and name "a.png" the result is "res/a.png". Folder and name are joined
// as they are, so the folder must end in a slash. Ranges come from map records and from a state
// file, so the answer has to be checked before the path is used.
bool CupdateProcess::rangeRelPath(const tag_THREADNODEINFO* range, std::string& rel) const
{
    if (range->folder.compare(0, m_documentsPath.size(), m_documentsPath) != 0)
        return false;
    rel = range->folder.substr(m_documentsPath.size()) + range->partName;
    return Misc::isSafeListPath(rel) && isBareFileName(range->partName);
}

// Brings one range up to its end by appending to whatever its file already holds, and returns 0
// when that worked. A Part resumes this way after an interruption; a Repair relies on its caller
// having deleted the damaged file first.
int CupdateProcess::transferRange(tag_THREADNODEINFO* range, RangeForm form)
{
    std::string rel;
    const char* root = m_documentsPath.c_str();
    if (!rangeRelPath(range, rel))
        return -1;
    const int64_t existing = Misc::fileLengthBelow(root, rel);
    // With begin 1000 and 200 bytes on the card, the transfer resumes at 1200. The last part's end
    // is the file size itself, one past the last byte, so when complete its start equals its end,
    // and without the next test it would ask for a byte that doesn't exist.
    const int64_t start = static_cast<int64_t>(range->begin) + (existing > 0 ? existing : 0);
    // A part that reached the expected size of the download is complete; a
    // repaired file is complete only by its own end (the expected size then is
    // the data of the whole queue, not an offset into this package).
    if (form == RangeForm::Part && start != 0 && start == static_cast<int64_t>(getAllDownload()))
        return 0;
    // For the range 100 to 149, a file of 50 bytes gives start 150, which is complete; 51 bytes
    // give 151, which is too long and fails.
    if (start > range->end) {
        // Nothing is left to fetch; an empty range still leaves its (empty) file.
        if (start == static_cast<int64_t>(range->end) + 1 && existing < 0)
            if (FILE* f = Misc::openFileBelow(root, rel, "ab+"))
                std::fclose(f);
        return start == static_cast<int64_t>(range->end) + 1 ? 0 : -1;
    }
    net::CurlEasy curl;
    if (!curl)
        return -1;
    char errorBuffer[CURL_ERROR_SIZE] = {};
    char rangeText[64];
    std::snprintf(rangeText, sizeof rangeText, "%lld-%d", static_cast<long long>(start), range->end);
    RangeTarget target;
    target.handle = curl.handle();
    target.start = start;
    target.end = range->end;
    updatecurl::setWorkerOptions(curl, range->url.c_str(), errorBuffer, 7L, m_stallSeconds);
    // Only parts report while they run; in a repair the worker reports after each whole file.
    if (form == RangeForm::Part)
        curl.set(CURLOPT_XFERINFOFUNCTION, &multiProgress).set(CURLOPT_XFERINFODATA, static_cast<void*>(this));
    // The time limit is derived from the bytes still missing, so a resumed range isn't given the
    // time of the full one.
    curl.set(CURLOPT_TIMEOUT, transferDeadline(static_cast<int64_t>(range->end) + 1 - start))
        .set(CURLOPT_RANGE, rangeText)
        .set(CURLOPT_WRITEFUNCTION, &writeRange)
        .set(CURLOPT_WRITEDATA, static_cast<void*>(&target));
    // Append mode keeps the bytes that start was computed from; opening for plain writing would
    // empty the file and shift the data.
    target.file = Misc::openFileBelow(root, rel, "ab+");
    bool failed = target.file == nullptr;
    if (!failed) {
        const CURLcode code = curl.perform();
        long status = 0;
        const bool answered = curl_easy_getinfo(curl.handle(), CURLINFO_RESPONSE_CODE, &status) == CURLE_OK &&
                              (status == 200 || status == 206);
        // An aborted transfer is still good if the window was filled, since writeRange ends a 200
        // answer that way. A short body that curl reports as OK passes here and is left to the
        // length check of the parts or the md5 check of the repair.
        failed = !answered || (code != CURLE_OK && !target.done);
        std::fclose(target.file);
    }
    return failed ? -1 : 0;
}

// Drops the result on purpose of the thread signature: after the join, isDownloadSuccessBythread
// judges each part by its length.
void* CupdateProcess::downloadbycurlThread(void* argument)
{
    RangeArgs* args = static_cast<RangeArgs*>(argument);
    args->process->transferRange(args->range, RangeForm::Part);
    return nullptr;
}

// The result is inverted compared with transferRange: true means the download failed.
bool CupdateProcess::downloadbycurlThread(tag_THREADNODEINFO* range)
{
    if (transferRange(range, RangeForm::Repair) == 0)
        return false;
    setUpdateError(UPDATE_ERROR_DOWNLOAD);
    return true;
}

void CupdateProcess::muti_downloadProgress_call()
{
    // The part files are written to the documents folder, whatever the destination.
    int64_t sum = 0;
    // All five possible part names are tried, and parts that don't exist add nothing, so this
    // serves a one-part download too. Since lengths on the card are summed, a resumed download
    // starts from what it already had.
    for (int i = 0; i < 5; ++i) {
        const int64_t length =
            Misc::fileLengthBelow(m_documentsPath.c_str(), m_currentDownloadName + std::to_string(i));
        if (length > 0)
            sum += length;
    }
    setDownloadedUpdateFileSize(static_cast<int32_t>(sum));
}

// Two conventions meet here. A range that ends at the file size has an exclusive end, so its
// length is end - begin; the others have an inclusive end and are one byte longer. A missing part
// counts as length 0.
bool CupdateProcess::isDownloadSuccessBythread(int fileSize)
{
    for (const auto& range : m_threadNodeList) {
        std::string rel;
        const int64_t found = rangeRelPath(range.get(), rel) ? Misc::fileLengthBelow(m_documentsPath.c_str(), rel) : -1;
        const int length = static_cast<int>(found > 0 ? found : 0);
        if (range->end == fileSize) {
            if (length != range->end - range->begin) {
                logUtil("---- isDownloadSuccessBythread error 1   %s, %d == %d - %d", range->partName.c_str(), length,
                        range->end, range->begin);
                return false;
            }
        } else if (length != range->end - range->begin + 1) {
            logUtil("---- isDownloadSuccessBythread error  2  %s, %d == %d - %d + 1", range->partName.c_str(), length,
                    range->end, range->begin);
            return false;
        }
    }
    return true;
}

// Joins the parts in list order, which must be the order of their offsets. The parts are deleted
// only after the joined file has the expected size.
int CupdateProcess::combineFile(const std::string& path, int fileSize)
{
    // With the old file gone, it can't pass the size check below if the new one fails to be
    // written or put in place.
    Misc::deleteFile(path.c_str());
    Misc::ReplacingFile out(path);
    if (out.file() == nullptr) {
        logUtil("--ERROR-2-  can't fout ->%s", path.c_str());
        return -3;
    }
    char block[1024];
    for (const auto& range : m_threadNodeList) {
        logUtil("---- begin= %d   end=%d", range->begin, range->end);
        std::string rel;
        FILE* in = rangeRelPath(range.get(), rel) ? Misc::openFileBelow(m_documentsPath.c_str(), rel, "rb") : nullptr;
        // A part that can't be opened is passed over; the joined file then comes out too short and
        // the size check rejects it.
        if (in == nullptr)
            continue;
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, in)) > 0)
            out.write(block, n);
        std::fclose(in);
    }
    out.commit();
    const int found = static_cast<int>(getFileSize(path));
    if (found != fileSize) {
        logUtil("---- combineFile error  filesize=%d  and downladsize= %d", fileSize, found);
        return -1;
    }
    for (const auto& range : m_threadNodeList) {
        std::string rel;
        if (rangeRelPath(range.get(), rel))
            Misc::deleteFileBelow(m_documentsPath.c_str(), rel);
    }
    return 0;
}

// Downloads a file in parts that survive an interruption: the split is kept in a state file, each
// range gets a thread, and the finished parts are checked and joined. It returns 0 on success and
// -1 otherwise.
int CupdateProcess::downloadbycurlmutil(const std::string& url, int fileSize, const std::string& destFolder)
{
    const size_t slash = url.rfind('/');
    const std::string name = slash == std::string::npos ? url : url.substr(slash + 1);
    m_current_download_path = destFolder + name;
    // The progress callback builds the part names from this field, so it must be set before any
    // thread starts.
    m_currentDownloadName = name;
    setDownloadedUpdateFileSize(0);
    if (!isBareFileName(name) || fileSize < 0)
        return -1;
    // A file of the right length counts as downloaded; its contents aren't compared.
    if (getFileSize(destFolder + name) == fileSize)
        return 0;
    m_threadNodeList.clear();

    const std::string statePath = m_documentsPath + name + ".mt";
    if (FILE* state = std::fopen(statePath.c_str(), "rb")) {
        char record[kRecordSize];
        // The saved split is used as it stands, because the bytes in the part files were placed by
        // those bounds. An incomplete record at the end is ignored.
        while (std::fread(record, 1, kRecordSize, state) == kRecordSize) {
            auto range = std::make_unique<tag_THREADNODEINFO>();
            range->begin = std::atoi(getField(record, 0, 32).c_str());
            range->end = std::atoi(getField(record, 32, 32).c_str());
            range->folder = getField(record, 64, 256);
            range->partName = getField(record, 320, 256);
            range->url = getField(record, 576, 256);
            m_threadNodeList.push_back(std::move(range));
        }
        std::fclose(state);
    } else {
        // Read back by the next start to resume: there whole or not at all.
        Misc::ReplacingFile created(statePath);
        if (created.file() == nullptr) {
            logUtil("--ERROR-2-  can't open ->%s", statePath.c_str());
            return -1;
        }
        const int ranges = fileSize >= kFiveRangesFrom ? 5 : 1;
        const int step = fileSize / 5;
        for (int i = 0; i < ranges; ++i) {
            auto range = std::make_unique<tag_THREADNODEINFO>();
            if (ranges == 1) {
                range->begin = 0;
                range->end = fileSize;
            } else {
                // For 5242880 bytes step is 1048576, so the first part is 0 to 1048576, which is
                // 1048577 bytes, and the second begins at 1048577. The fifth begins at 4194308 and
                // ends at 5242880, exclusive, for 1048572 bytes. Together that is 4 * 1048577 +
                // 1048572 = 5242880.
                range->begin = i * (step + 1);
                range->end = i + 1 == ranges ? fileSize : range->begin + step;
                if (range->end > fileSize)
                    range->end = fileSize;
            }
            range->folder = m_documentsPath;
            range->partName = name + std::to_string(i);
            range->url = url;
            char record[kRecordSize] = {};
            putField(record, 0, 32, std::to_string(range->begin));
            putField(record, 32, 32, std::to_string(range->end));
            putField(record, 64, 256, range->folder);
            putField(record, 320, 256, range->partName);
            putField(record, 576, 256, range->url);
            created.write(record, kRecordSize);
            m_threadNodeList.push_back(std::move(range));
        }
        // The split is on the card before the first part byte is requested, so part files can be
        // matched to their bounds after an interruption.
        if (!created.commit()) {
            logUtil("--ERROR-2-  can't open ->%s", statePath.c_str());
            m_threadNodeList.clear();
            return -1;
        }
    }

    // Curl's global setup is done before any thread uses it, and its cleanup only after all of
    // them are joined.
    curl_global_init(CURL_GLOBAL_ALL);
    std::vector<RangeArgs> args;
    // Needed for correctness, not speed: each thread gets a pointer to its element, and a growing
    // vector would move the elements away under running threads.
    args.reserve(m_threadNodeList.size());
    std::vector<std::unique_ptr<tthread::thread>> threads;
    for (const auto& range : m_threadNodeList) {
        if (range->begin == range->end)
            continue;
        args.push_back(RangeArgs{this, range.get()});
        threads.push_back(std::make_unique<tthread::thread>([](void* a) { downloadbycurlThread(a); }, &args.back()));
        Misc::sleep(m_threadStartDelayMs);
    }
    for (auto& thread : threads)
        thread->join();
    // The parts and the state file stay in place on this failure, so the next call resumes them.
    if (!isDownloadSuccessBythread(fileSize)) {
        curl_global_cleanup();
        return -1;
    }
    // Here the parts had the right lengths but the joined file didn't. Parts, state file and
    // result are all removed, so the next call starts from nothing.
    if (combineFile(m_documentsPath + name, fileSize) != 0) {
        for (const auto& range : m_threadNodeList) {
            std::string rel;
            if (rangeRelPath(range.get(), rel))
                Misc::deleteFileBelow(m_documentsPath.c_str(), rel);
        }
        m_threadNodeList.clear();
        Misc::deleteFile(statePath.c_str());
        Misc::deleteFile((m_documentsPath + name).c_str());
        curl_global_cleanup();
        return -1;
    }
    Misc::deleteFile(statePath.c_str());
    curl_global_cleanup();
    return 0;
}

// Runs the repair workers until the queue is empty and waits for them. The return value is 0
// regardless of their success; checkMap reads is_need_download_file_list_ok for that. With fewer
// records than workers, the spare ones find the queue empty and end.
int CupdateProcess::downloadfiles()
{
    curl_global_init(CURL_GLOBAL_ALL);
    std::vector<std::unique_ptr<tthread::thread>> threads;
    for (int i = 0; i < kRepairWorkers; ++i) {
        threads.push_back(std::make_unique<tthread::thread>([](void* p) { downloadfileFromABigFile(p); }, this));
        eng::Console::log("--- pthread_create  ++");
        Misc::sleep(m_threadStartDelayMs);
    }
    for (auto& thread : threads)
        thread->join();
    curl_global_cleanup();
    return 0;
}

// Moves ownership of the last queued record to the caller. False means the queue is empty, which
// ends the worker, as nothing is put back during the download.
bool CupdateProcess::takeRepairRecord(std::unique_ptr<_tagFileInfo2>& out)
{
    Guard guard(m_downloadFileLock);
    if (m_need_download_file_list.empty())
        return false;
    out = std::move(m_need_download_file_list.back());
    m_need_download_file_list.pop_back();
    return true;
}

// Thread body of a repair worker: takes records until none is left, and for each replaces the
// damaged file with its bytes from the package. A failed file is noted and the worker goes on to
// the next.
void* CupdateProcess::downloadfileFromABigFile(void* argument)
{
    CupdateProcess* self = static_cast<CupdateProcess*>(argument);
    std::unique_ptr<_tagFileInfo2> record;
    while (self->takeRepairRecord(record)) {
        tag_THREADNODEINFO range;
        // The data follows the 128-byte head and the texts. An entry from 5000 to 6178 with 50
        // bytes of texts gives the range 5178 to 6177, both inclusive, which is 1000 bytes. An
        // empty file gives an end one below its begin, which transferRange answers by creating the
        // empty file.
        range.begin = record->begin + 128 +
                      static_cast<int32_t>(record->relPath.size() + record->fileName.size() + record->md5.size());
        range.end = record->end - 1;
        range.url = record->packageUrl;
        range.partName = record->fileName;
        range.folder = record->destPath;
        std::string rel;
        bool failed = !self->rangeRelPath(&range, rel);
        if (!failed) {
            // transferRange would take the damaged file for the beginning of the download and
            // append to it, so it has to go first.
            Misc::deleteFileBelow(self->m_documentsPath.c_str(), rel);
            failed = self->downloadbycurlThread(&range);
        }
        // The fetched bytes must be the file the map describes.
        std::string found;
        // A record without an md5 is accepted on the transfer's result alone.
        if (!failed && !record->md5.empty())
            Misc::md5Below(self->m_documentsPath.c_str(), rel, found);
        if (!failed && !record->md5.empty() && found != record->md5) {
            logUtil("--ERROR-2- checkResource is faild.  name is %s, md5 is %s", record->fileName.c_str(),
                    record->md5.c_str());
            // Removing the wrong bytes leaves the file missing, so a later check by length finds
            // it too, unless its listed size is 0.
            Misc::deleteFileBelow(self->m_documentsPath.c_str(), rel);
            self->setUpdateError(UPDATE_ERROR_BAD_DATA);
            failed = true;
        }
        if (failed) {
            logUtil("ERROR-3, download %s %s faild", record->packageUrl.c_str(), record->fileName.c_str());
            self->is_need_download_file_list_ok = false;
        }
        {
            Guard guard(self->m_downloadFileLock);
            // Failed files are counted as well, so the sum reaches the total set in checkMap.
            // Adding and reporting under one lock keeps the reported value from jumping back when
            // two workers finish together.
            self->has_download_files_sum += range.end - range.begin + 1;  // both ends inclusive
            self->setDownloadedUpdateFileSize(self->has_download_files_sum);
        }
        eng::Console::log("--- downloadbycurlThread  a file success  %s ", record->fileName.c_str());
    }
    return nullptr;
}
