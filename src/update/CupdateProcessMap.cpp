// The file maps of the base packages and the repair step: installed files
// that are missing or damaged are fetched again, by byte range, out of their
// base packages.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/util/Log.h"
#include "common/util/Misc.h"
#include "engine/Console.h"
#include "engine/MessageBox.h"
#include "engine/SettingsStore.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/UpdateRecords.h"
#include "update/updateGlobal.h"

using updaterecords::fieldNumber;
using updaterecords::readText;

namespace {

// A map record opens with six number fields of kField characters each, so this is 6 * 10 = 60.
// Changing one constant means changing the other.
constexpr size_t kRecordHead = 60;
constexpr size_t kField = 10;

}  // namespace

// ---- files that patches replaced ---------------------------------------------------
// A base package's map describes the base's files; a file that a patch
// replaced differs from it on purpose and is left out of the check, so the
// repair never turns a patched file back into the base one. The list is
// rewritten as part of each install (CupdateProcessBundle.cpp), so that it
// always names the patched files on the card.

void CupdateProcess::loadPatchedFiles()
{
    // The list is read once per object. The flag is set before the file is opened, so a list that
    // can't be read counts as empty and isn't tried again.
    if (m_patchedLoaded)
        return;
    m_patchedLoaded = true;
    m_patchedFiles.clear();
    std::vector<char> text;
    if (!Misc::readFileAllBelow(m_documentsPath.c_str(), kPatchedListFile, text))
        return;
    std::string line;
    // A name counts only when its newline arrives: "a\nb" yields just a, so whoever writes the
    // list must end the last name with a newline too. Blank lines are skipped.
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        if (!line.empty())
            m_patchedFiles.insert(line);
        line.clear();
    }
}

// Works out the list as it will stand after an install, on a copy: m_patchedFiles itself stays as
// it was. A patch adds its files and a base package takes its files off, so {a, b} after a base
// install of b gives {a}. Adding a known name or removing an unknown one changes nothing.
std::set<std::string> CupdateProcess::patchedFilesAfter(const std::vector<std::string>& installed, bool byPatch)
{
    loadPatchedFiles();
    std::set<std::string> after = m_patchedFiles;
    for (const std::string& rel : installed) {
        if (byPatch)
            after.insert(rel);
        else
            after.erase(rel);
    }
    return after;
}

// The lookup is an exact text match, so rel must have the same form as the names in the list:
// relative to the documents folder.
bool CupdateProcess::isPatchedFile(const std::string& rel)
{
    loadPatchedFiles();
    return m_patchedFiles.count(rel) > 0;
}

// ---- the repair step -----------------------------------------------------------------

std::string CupdateProcess::findMaxVersion(const std::vector<_tagUpdateInfo*>* steps)
{
    // A null list gives "no", while an empty list gives an empty text, so callers can tell the two
    // apart.
    if (steps == nullptr)
        return "no";
    std::string best;
    // compareVersion answers 2 for equal versions as well as for a higher second one, so among
    // equal versions the later step takes over.
    for (const _tagUpdateInfo* step : *steps)
        if (best.empty() || compareVersion(best, step->to) == 2)
            best = step->to;
    return best;
}

// Borrows the steps as raw pointers for the other overload; the list keeps owning them.
std::string CupdateProcess::findMaxVersion(const UpdateInfoList* steps)
{
    if (steps == nullptr)
        return "no";
    std::vector<_tagUpdateInfo*> list;
    for (const auto& step : *steps)
        list.push_back(step.get());
    return findMaxVersion(&list);
}

// Runs the whole repair: picks the base packages that should be installed, gets valid maps for
// them, lets checkResourceByMaps queue the damaged files, has downloadfiles fetch the queue, then
// records the versions. It returns 0 only if every step and every queued file succeeded.
int CupdateProcess::checkMap()
{
    setUpdateProgress(UPDATE_PROGRESS_MAP_CHECK);
    std::vector<_tagUpdateInfo*> toFetch, toCheck;
    for (const auto& step : m_baseList) {
        // A result other than 2 means the step leads beyond the installed base, so its files
        // aren't expected yet. With steps to 1, 2 and 3 and an installed base of 2, the first two
        // are checked.
        if (compareVersion(step->to, m_localBaseResVersion) != 2)
            continue;
        toCheck.push_back(step.get());
        if (!isBareFileName(step->mapFileName) || !checkResource(m_documentsPath + step->mapFileName, step->mapFileMd5))
            toFetch.push_back(step.get());
        eng::Console::log("--- put mapFile_list_check %s", step->mapFileUrl.c_str());
    }
    // With no step at or below the installed version, the first step of the base chain stands in,
    // and its map is downloaded without looking at the copy on the card.
    if (toCheck.empty()) {
        _tagUpdateInfo* first = findUpdateInfoFromBase("no");
        if (first == nullptr) {
            char text[256];
            std::snprintf(text, sizeof text, "%s function:%s line:%d", "jni/../../../../L/update/CupdateProcess",
                          "checkMap", 4287);
            eng::MessageBox::show(text, "Assert error");
            return -1;  // no base package to check against
        }
        toCheck.push_back(first);
        toFetch.push_back(first);
    }
    for (_tagUpdateInfo* step : toFetch) {
        // The selection above puts a step with an unusable map name into toFetch, so such a name
        // ends the check here, before it is joined to a path that gets deleted or written.
        if (!isBareFileName(step->mapFileName)) {
            logUtil("--ERROR-2 downloadbycurl : %s", step->mapFileUrl.c_str());
            return -1;
        }
        removeDocFile(step->mapFileName);
        setUpdateFileSize(step->mapFileSize);
        if (downloadbycurl(step->mapFileUrl, kMaxListFileBytes) != 0) {
            logUtil("--ERROR-2 downloadbycurl : %s", step->mapFileUrl.c_str());
            return -1;
        }
        if (!checkResource(m_documentsPath + step->mapFileName, step->mapFileMd5)) {
            logUtil("--ERROR-2 checkResource : %s =md5= %s", step->mapFileName.c_str(), step->mapFileMd5.c_str());
            setUpdateError(UPDATE_ERROR_BAD_DATA);
            removeDocFile(step->mapFileName);
            return -1;
        }
    }
    setUpdateProgress(UPDATE_PROGRESS_MAP_REPAIR);
    if (checkResourceByMaps(toCheck) != 0) {
        logUtil("--ERROR-2 checkResourceByMaps  error");
        return -1;
    }
    // checkResourceByMap accepts only entries of length 128 + texts + file size, so this sum is
    // the total of the queued file sizes. An entry from 0 to 1168 with 40 bytes of texts adds 1168
    // - 128 - 40 = 1000.
    int64_t wanted = 0;
    size_t queued = 0;
    {
        tthread::lock_guard<tthread::mutex> guard(m_downloadFileLock);
        // The data bytes the workers fetch: each entry less its head and texts.
        for (const auto& record : m_need_download_file_list)
            wanted += record->end - record->begin - 128 -
                      static_cast<int64_t>(record->relPath.size() + record->fileName.size() + record->md5.size());
        queued = m_need_download_file_list.size();
        // The workers add each finished file to this shared sum, so it has to be zero before the
        // first of them starts.
        has_download_files_sum = 0;
    }
    // The download's progress only while there is something to fetch: with an empty
    // queue the screen keeps the finished check (its full bar), not 0 of 0 bytes.
    if (queued > 0)
        setUpdateProgress(UPDATE_PROGRESS_DOWNLOADING);
    setUpdateFileSize(static_cast<int32_t>(wanted));
    setDownloadedUpdateFileSize(0);
    // downloadfiles returns 0 whatever its workers met; a worker reports a failed file by clearing
    // this flag. It must be set before they start and read only after they are joined.
    is_need_download_file_list_ok = true;
    if (queued > 0 && downloadfiles() != 0) {
        logUtil("--ERROR-2 downloadfiles  error");
        return -1;
    }
    int result = 0;
    if (!is_need_download_file_list_ok) {
        logUtil("--ERROR-2 downloadfiles  error");
        result = -1;
    }
    updateGlobal* global = updateGlobal::getInstance();
    if (result == 0) {
        // Repair mode ends only when every damaged file came back; after a
        // failure the next run checks the contents again.
        global->m_repairMode = false;
        eng::SettingsStore* store = eng::SettingsStore::getInstance();
        store->setBoolForKey("repair", false);
        store->flush();
        eng::Console::log("--- setBoolForKey repair = false");
    }
    // The field is assigned before the call because updateLocalVersion writes the field and not
    // the text passed to it. This point is reached after a failed download as well.
    m_localBaseResVersion = findMaxVersion(&toCheck);
    updateLocalVersion("local_base_res_version", m_localBaseResVersion);
    eng::Console::log("--- repair set base res version is %s", m_localBaseResVersion.c_str());
    m_localPatchResVersion = findMaxVersion(&m_patchList);
    updateLocalVersion("local_path_res_version", m_localPatchResVersion);
    eng::Console::log("--- repair set patch res version is %s", m_localPatchResVersion.c_str());
    return result;
}

// Stops at the first map that can't be read. Each map is paired with its own step's package URL,
// because the offsets in its records are only meaningful inside that package.
int CupdateProcess::checkResourceByMaps(const std::vector<_tagUpdateInfo*>& steps)
{
    for (const _tagUpdateInfo* step : steps) {
        if (checkResourceByMap(m_documentsPath + step->mapFileName, step->fileUrl) != 0) {
            logUtil("--ERROR-2 checkResourceByMaps : %s", step->mapFileName.c_str());
            return -1;
        }
    }
    return 0;
}

// Walks a map of back-to-back records, each a 60-byte head followed by path, name and md5 without
// separators. A damaged file is no error: it is queued and the walk goes on. The result is 0 at
// the end of the map, -1 if it can't be opened and -2 for a malformed record.
int CupdateProcess::checkResourceByMap(const std::string& mapPath, const std::string& packageUrl)
{
    if (mapPath.empty())
        return -1;
    setUnZipedSize(0);
    FILE* in = std::fopen(mapPath.c_str(), "rb");
    if (in == nullptr) {
        logUtil("--ERROR-2- -file open:%s", mapPath.c_str());
        return -1;
    }
    std::unique_ptr<FILE, int (*)(FILE*)> closer(in, &std::fclose);
    std::fseek(in, 0, SEEK_END);
    const long size = std::ftell(in);
    std::fseek(in, 0, SEEK_SET);
    // Both totals are the map's own length, because the progress below counts map bytes read and
    // not the bytes of the files checked.
    setUnpackTotalSize(static_cast<int32_t>(size > 0 ? size : 0));
    setUpdateFileSize(static_cast<int32_t>(size > 0 ? size : 0));
    const bool repairMode = updateGlobal::getInstance()->m_repairMode;
    const char* map = mapPath.c_str();
    int32_t checked = 0;
    for (;;) {
        char head[kRecordHead];
        // Reading nothing exactly at a record border is the normal end, so an empty map passes.
        // Between 1 and 59 bytes means the map was cut off.
        const size_t got = std::fread(head, 1, kRecordHead, in);
        if (got == 0)
            return 0;
        if (got < kRecordHead) {
            logUtil("--ERROR-2- :%s is bad, can't read head 60 bytes", map);
            return -2;
        }
        const int32_t begin = fieldNumber(head, kField);
        const int32_t end = fieldNumber(head + kField, kField);
        const int32_t pathLength = fieldNumber(head + 2 * kField, kField);
        const int32_t nameLength = fieldNumber(head + 3 * kField, kField);
        const int32_t md5Length = fieldNumber(head + 4 * kField, kField);
        const int32_t fileSize = fieldNumber(head + 5 * kField, kField);
        std::string path, name, md5;
        if (!readText(in, pathLength, path)) {
            logUtil("--ERROR-2- :%s is bad, can't read filePath", map);
            return -2;
        }
        if (!readText(in, nameLength, name)) {
            logUtil("--ERROR-2- :%s is bad, can't read fileName", map);
            return -2;
        }
        if (!readText(in, md5Length, md5)) {
            logUtil("--ERROR-2- :%s is bad, can't read md5", map);
            return -2;
        }
        // The entry's place in the package must hold its head, texts and data.
        const int64_t entry = static_cast<int64_t>(end) - begin;
        std::string rel;
        // The end offset is exclusive here. With a path of 10, a name of 8, an md5 of 32 and 1000
        // data bytes, the entry must be 128 + 50 + 1000 = 1178 long, so begin 5000 needs end 6178.
        // The sum runs in 64 bits so that large fields can't wrap into a match.
        if (begin < 0 || fileSize < 0 ||
            entry != 128 + static_cast<int64_t>(pathLength) + nameLength + md5Length + fileSize ||
            !resourceRelPath(path, name, rel)) {
            logUtil("--ERROR-2- :%s is bad, refused record %s%s", map, path.c_str(), name.c_str());
            return -2;
        }
        const std::string folder = genRealPath(path);
        bool damaged = false;
        if (!isPatchedFile(rel)) {
            // Repair mode hashes the contents; otherwise only lengths are compared, which is
            // quicker but lets changed bytes of equal length pass.
            if (repairMode) {
                std::string found;
                Misc::md5Below(m_documentsPath.c_str(), rel, found);
                damaged = found != md5;
            } else {
                const int64_t length = Misc::fileLengthBelow(m_documentsPath.c_str(), rel);
                // A missing file counts as length 0, so it is queued unless the map lists it as
                // empty.
                damaged = (length > 0 ? length : 0) != fileSize;
            }
        }
        if (damaged) {
            auto record = std::make_unique<_tagFileInfo2>();
            // The offsets still cover the entire entry; the worker that takes the record adds the
            // head and the texts to find the data.
            record->begin = begin;
            record->end = end;
            record->destPath = folder;
            record->md5 = md5;
            record->fileName = name;
            record->packageUrl = packageUrl;
            record->relPath = path;
            {
                // The queue takes over the record. It is shared with the repair workers, who take
                // from it under this same lock.
                tthread::lock_guard<tthread::mutex> guard(m_downloadFileLock);
                m_need_download_file_list.push_back(std::move(record));
            }
            eng::Console::log("--- add download file to list  == %s", name.c_str());
        }
        // For texts of 10, 8 and 32 a record moves the progress by 60 + 50 = 110, so the last
        // record brings it to the map's length.
        checked += static_cast<int32_t>(kRecordHead) + pathLength + nameLength + md5Length;
        setUnZipedSize(checked);
        setDownloadedUpdateFileSize(checked);
    }
}
