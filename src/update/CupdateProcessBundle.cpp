// Patch bundles and the path rules that turn a stored folder into a folder
// below the documents folder; file digests.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "common/util/MD5_2.h"
#include "common/util/Misc.h"
#include "engine/FileUtils.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/UpdateRecords.h"

using updaterecords::fieldNumber;
using updaterecords::readText;

namespace {

// One entry's head holds four text fields of kFieldSize, 4 x 32 = 128 bytes. The two constants and
// the offsets used in stageBundle have to change together.
constexpr size_t kHeadSize = 128;
constexpr size_t kFieldSize = 32;
constexpr size_t kCopyBlock = 8192;
// Beside its target, an entry's file waits for the whole bundle to check out.
constexpr const char* kStagedSuffix = ".qvnew";
// The files of the bundle being installed, one a line, and "commit" once all are checked.
constexpr const char* kInstallJournal = "install_journal.txt";

// Gives every early return a closed file. Where the order matters, reset() closes sooner, for
// instance before staged files are renamed or deleted.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};
using File = std::unique_ptr<FILE, FileCloser>;

}  // namespace

// True for a name that stays in the folder it is joined to. "a/b", "a\b" and ".." are refused, and
// so is an embedded NUL, because C file calls would stop reading the name there and open a
// different file than the one checked.
bool isBareFileName(const std::string& name)
{
    return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\") == std::string::npos &&
           name.find('\0') == std::string::npos;
}

// Builds the target of an entry relative to the documents folder. With m_localResPath "res", the
// folder "../res/img" and the name "a.png", splitPath gives "res/img", the missing slash is added
// and rel becomes "res/img/a.png". rel may already be filled when false is returned, so callers
// use it only after true.
bool CupdateProcess::resourceRelPath(const std::string& folder, const std::string& name, std::string& rel) const
{
    // The stored folder is relative: an absolute one (or one with a drive) is refused.
    if (folder.empty() || folder[0] == '/' || folder[0] == '\\' || (folder.size() > 1 && folder[1] == ':') ||
        !isBareFileName(name))
        return false;
    rel = splitPath(folder);
    if (!rel.empty() && rel.back() != '/')
        rel += '/';
    rel += name;
    if (!Misc::isSafeListPath(rel))
        return false;
    // Only the resource folder takes files.
    return m_localResPath.empty() || rel.compare(0, m_localResPath.size() + 1, m_localResPath + "/") == 0;
}

int CupdateProcess::unbindRes(const std::string& bundlePath, int isBase) { return unpackBundle(bundlePath, isBase); }

// A bundle is installed in two steps, so that a failure or a crash leaves
// either the old files whole or the new ones whole:
//   1. every entry is written beside its target (the target's name and
//      kStagedSuffix) and checked against its digest; the journal lists
//      each one as it is written;
//   2. the list of patched files as it is with the bundle's files is written
//      beside its own file the same way, when the bundle changes it;
//   3. once all are checked, "commit" ends the journal, the written files
//      replace their targets, and the journal goes.
// A journal found later (finishInterruptedInstall) is completed when it
// ends in "commit" and undone otherwise.
int CupdateProcess::unpackBundle(const std::string& bundlePath, int isBase)
{
    // Results: 0 installed, -1 no path or bundle not readable, -2 a head or text field is cut
    // short or bad, -3 a file could not be written or replaced, -4 an entry was refused or failed
    // its digest, -5 the data is shorter than its stated size.
    if (bundlePath.empty())
        return -1;
    setUnZipedSize(0);
    File in(std::fopen(bundlePath.c_str(), "rb"));
    if (!in) {
        logUtil("--ERROR-2- -file open:%s", bundlePath.c_str());
        return -1;
    }
    // Has to come before the journal is opened below: "wb" empties it, and the list needed to
    // complete or undo the earlier install would be lost.
    finishInterruptedInstall();
    std::fseek(in.get(), 0, SEEK_END);
    const long total = std::ftell(in.get());
    std::fseek(in.get(), 0, SEEK_SET);
    setUnpackTotalSize(static_cast<int32_t>(total > 0 ? total : 0));

    const char* root = m_documentsPath.c_str();
    File journal(Misc::openFileBelow(root, kInstallJournal, "wb"));
    if (!journal) {
        logUtil("--ERROR-2- can't ofstream a file");
        return -3;
    }
    std::vector<std::string> staged;  // targets, each once, in bundle order
    std::vector<std::unique_ptr<_tagFileInfo>> records;
    int rc = stageBundle(in.get(), bundlePath, total, journal.get(), staged, records);
    // The new list is worked out in a local copy, and m_patchedFiles takes it only after the files
    // have been replaced. When staging failed, the result goes unused.
    const std::set<std::string> patched = patchedFilesAfter(staged, isBase != 1);
    const bool listChanges = patched != m_patchedFiles;
    if (rc == 0 && listChanges) {
        if (stagePatchedFiles(patched, journal.get()))
            staged.push_back(kPatchedListFile);
        else
            rc = -3;
    }
    // Undo works from the staged names, which stageBundle fills even when it fails. The journal is
    // deleted last, so a kill during the clean-up still leaves a list for the next run. The
    // patched list is deleted by name as well, because stagePatchedFiles can fail after creating
    // its file, and then it is not in staged.
    if (rc != 0) {
        journal.reset();
        for (const std::string& rel : staged)
            Misc::deleteFileBelow(root, rel + kStagedSuffix);
        Misc::deleteFileBelow(root, kPatchedListFile + std::string(kStagedSuffix));
        Misc::deleteFileBelow(root, kInstallJournal);
        return rc;
    }
    // This line is the turning point. It must be on the storage before the first rename, or a
    // crash could leave some targets replaced beside a journal that says undo. If it cannot be
    // written, nothing is renamed and the journal stays for finishInterruptedInstall to judge.
    const bool committed = std::fputs("commit\n", journal.get()) >= 0 && std::fflush(journal.get()) == 0 &&
                           ::fsync(fileno(journal.get())) == 0;
    journal.reset();
    if (!committed || !replaceStaged(staged)) {
        logUtil("--ERROR-2- can't ofstream a file");
        return -3;
    }
    // Records are handed over only after a full replacement, so overWriteRes does not see entries
    // of a failed bundle.
    for (auto& record : records)
        m_bundleFileList.push_back(std::move(record));
    m_patchedFiles = patched;
    return 0;
}

// Writes one path per line to the staged copy of the list. True means the text is flushed and
// synced, and only then does the caller add the file to staged for the rename.
bool CupdateProcess::stagePatchedFiles(const std::set<std::string>& files, FILE* journal)
{
    std::string text;
    for (const std::string& rel : files)
        text += rel + "\n";
    // Named in the journal first, as the bundle's files are: an undone install removes it.
    bool written = std::fprintf(journal, "%s\n", kPatchedListFile) >= 0 && std::fflush(journal) == 0;
    File out(written ? Misc::openFileBelow(m_documentsPath.c_str(), kPatchedListFile + std::string(kStagedSuffix), "wb")
                     : nullptr);
    written = out && std::fwrite(text.data(), 1, text.size(), out.get()) == text.size();
    written = written && std::fflush(out.get()) == 0 && ::fsync(fileno(out.get())) == 0;
    out.reset();
    if (!written)
        logUtil("--ERROR-2- can't ofstream a file");
    return written;
}

// Reads entries one after another from the current position of in and stages each. staged, records
// and the journal grow as it goes and are not rolled back here; on a result other than 0 the
// caller cleans up.
int CupdateProcess::stageBundle(FILE* in, const std::string& bundlePath, long total, FILE* journal,
                                std::vector<std::string>& staged, std::vector<std::unique_ptr<_tagFileInfo>>& records)
{
    const char* bundle = bundlePath.c_str();
    const char* root = m_documentsPath.c_str();
    char buffer[kCopyBlock];
    for (;;) {
        char head[kHeadSize];
        const size_t got = std::fread(head, 1, kHeadSize, in);
        // The end of the file is accepted only on an entry boundary. Zero bytes finish the bundle,
        // so an empty one succeeds with no entries, while 1 to 127 bytes are a torn head.
        if (got == 0)
            return 0;
        if (got < kHeadSize) {
            logUtil("--ERROR-2- :%s is bad, can't read head 128 bytes", bundle);
            return -2;
        }
        // Field order in the head: path length at 0, name length at 32, digest length at 64, data
        // size at 96. The three texts follow in the same order, then the data.
        const int32_t pathLength = fieldNumber(head, kFieldSize);
        const int32_t nameLength = fieldNumber(head + kFieldSize, kFieldSize);
        const int32_t md5Length = fieldNumber(head + 2 * kFieldSize, kFieldSize);
        const int32_t dataSize = fieldNumber(head + 3 * kFieldSize, kFieldSize);
        std::string path, name, md5;
        if (!readText(in, pathLength, path)) {
            logUtil("--ERROR-2- :%s is bad, can't read filePath", bundle);
            return -2;
        }
        if (!readText(in, nameLength, name)) {
            logUtil("--ERROR-2- :%s is bad, can't read fileName", bundle);
            return -2;
        }
        if (!readText(in, md5Length, md5)) {
            logUtil("--ERROR-2- :%s is bad, can't read md5", bundle);
            return -2;
        }
        // Measured after the three texts, so the stated size is held against what is really left.
        // With a total of 1000 and dataStart at 200, up to 800 bytes are accepted. Subtracting
        // avoids an overflow in adding the size to the position, and a bad size is caught before
        // any file is created.
        const long dataStart = std::ftell(in);
        if (dataSize < 0 || dataSize > total - dataStart) {
            logUtil("--ERROR-2- can't read %d, and fin return is %d", dataSize,
                    static_cast<int>(total > dataStart ? total - dataStart : 0));
            return -5;
        }
        std::string rel;
        if (!resourceRelPath(path, name, rel)) {
            logUtil("--ERROR-2- :%s is bad, refused entry %s%s", bundle, path.c_str(), name.c_str());
            return -4;
        }
        const std::string stage = rel + kStagedSuffix;
        // A target named twice is journaled once; the later entry overwrites the staged file, so
        // its content wins. The journal line is flushed before the staged file is created, so a
        // killed process leaves no staged file that the journal does not name.
        if (std::find(staged.begin(), staged.end(), rel) == staged.end()) {
            staged.push_back(rel);
            if (std::fprintf(journal, "%s\n", rel.c_str()) < 0 || std::fflush(journal) != 0) {
                logUtil("--ERROR-2- can't ofstream a file");
                return -3;
            }
        }
        File out(Misc::openFileBelow(root, stage, "wb"));
        // A file cannot be renamed over a folder. Testing for that here fails the bundle while it
        // can still be undone, not after the commit.
        if (!out || Misc::isDirectory((m_documentsPath + rel).c_str())) {
            logUtil("--ERROR-2- can't ofstream a file");
            return -3;
        }
        MD5_2 digest;
        int32_t left = dataSize;
        bool written = true;
        // 20000 bytes go through as 8192, 8192 and 3616. A failed write does not end the loop:
        // written stays false and is reported after the last block. A short read ends the whole
        // bundle at once.
        while (left > 0) {
            const size_t want = left < static_cast<int32_t>(kCopyBlock) ? static_cast<size_t>(left) : kCopyBlock;
            const size_t n = std::fread(buffer, 1, want, in);
            if (n != want) {
                logUtil("--ERROR-2- can't read %d, and fin return is %d", static_cast<int>(want), static_cast<int>(n));
                return -5;
            }
            digest.update(buffer, static_cast<unsigned>(n));
            written = written && std::fwrite(buffer, 1, n, out.get()) == n;
            left -= static_cast<int32_t>(n);
        }
        // On the card before the journal says commit.
        written = std::fflush(out.get()) == 0 && ::fsync(fileno(out.get())) == 0 && written;
        out.reset();
        if (!written) {
            logUtil("--ERROR-2- can't ofstream a file");
            return -3;
        }
        // The digests are compared as text, so the bundle has to spell them exactly as toString()
        // does.
        if (!md5.empty() && digest.toString() != md5) {
            logUtil("--ERROR-2- checkResource is faild.  name is %s, md5 is %s", name.c_str(), md5.c_str());
            return -4;
        }
        auto record = std::make_unique<_tagFileInfo>();
        record->name = name;
        record->destPath = genRealPath(path);
        record->md5 = md5;
        record->size = dataSize;
        records.push_back(std::move(record));
        // Counts the whole entry, not just its data: 128 + 20 + 5 + 32 + 1000 = 1185 for texts of
        // 20, 5 and 32 bytes. Over a complete bundle the sum reaches the file size set as the
        // total.
        addUnZipedSize(static_cast<int32_t>(kHeadSize) + pathLength + nameLength + md5Length + dataSize);
    }
}

// Can be run again on the same list after a crash. A failed rename does not stop the others; it
// only keeps the journal, so that the remaining files are tried later.
bool CupdateProcess::replaceStaged(const std::vector<std::string>& staged)
{
    const char* root = m_documentsPath.c_str();
    bool all = true;
    for (const std::string& rel : staged) {
        // One that is gone was moved before a crash.
        if (Misc::fileLengthBelow(root, rel + kStagedSuffix) < 0)
            continue;
        if (!Misc::renameFileBelow(root, rel + kStagedSuffix, rel)) {
            logUtil("--ERROR-2- can't replace %s", rel.c_str());
            all = false;
        } else {
            eng::FileUtils::getInstance()->noteFileArrived();
        }
    }
    // A journal whose files could not all move stays for the next run.
    if (all)
        Misc::deleteFileBelow(root, kInstallJournal);
    return all;
}

void CupdateProcess::finishInterruptedInstall()
{
    std::vector<char> text;
    if (!Misc::readFileAllBelow(m_documentsPath.c_str(), kInstallJournal, text))
        return;
    std::vector<std::string> staged;
    bool committed = false;
    std::string line;
    // Only lines closed by a newline count. A journal cut inside its last line, even right after
    // "commit", is therefore treated as not committed.
    for (char c : text) {
        if (c != '\n') {
            line += c;
            continue;
        }
        // Journal lines pass the same path rule as bundle entries before anything is renamed or
        // deleted by them. The patched list is let through by name because it need not lie in the
        // resource folder. Other lines are ignored.
        if (line == "commit")
            committed = true;
        else if (line == kPatchedListFile ||
                 (Misc::isSafeListPath(line) &&
                  (m_localResPath.empty() || line.compare(0, m_localResPath.size() + 1, m_localResPath + "/") == 0)))
            staged.push_back(line);
        line.clear();
    }
    logUtil("RIGHT-2- an interrupted install is %s", committed ? "completed" : "undone");
    if (committed) {
        replaceStaged(staged);
        m_patchedLoaded = false;  // read again as the completed install left it
        return;
    }
    for (const std::string& rel : staged)
        Misc::deleteFileBelow(m_documentsPath.c_str(), rel + kStagedSuffix);
    Misc::deleteFileBelow(m_documentsPath.c_str(), kInstallJournal);
}

// Creates the folders up to the last slash: "/a/b/c.txt" makes "/a" and "/a/b". The first slash is
// skipped as the root, and a folder to be created itself needs a trailing slash. mkdir failing on
// a level that exists is expected, so its result is not used.
void CupdateProcess::genPath(const std::string& path)
{
    size_t slash = path.find('/');
    if (slash == std::string::npos)
        return;
    for (slash = path.find('/', slash + 1); slash != std::string::npos; slash = path.find('/', slash + 1)) {
        if (Misc::isDirectory(path.c_str()))
            return;
        ::mkdir(path.substr(0, slash).c_str(), 0775);
    }
}

// Reduces a stored path to its part below the documents folder. "x\..\res\img\" becomes
// "x/../res/img/", and cutting through the "../" leaves "res/img/".
std::string CupdateProcess::splitPath(const std::string& path) const
{
    if (path.empty())
        return std::string();
    std::string text = path;
    replace_str(text, '\\', '/');
    for (size_t at = text.find("../"); at != std::string::npos; at = text.find("../", at))
        text = text.substr(at + 3);
    // Drops what stands before the resource folder: with "res", "pkg/res/img/" becomes "res/img/".
    // A path without that folder is returned unchanged, and resourceRelPath then refuses it.
    if (!m_localResPath.empty()) {
        const size_t at = text.find(m_localResPath + "/");
        if (at != std::string::npos)
            text = text.substr(at);
    }
    return text;
}

// Joined without a separator, so m_documentsPath has to end in a slash.
std::string CupdateProcess::genRealPath(const std::string& path) const { return m_documentsPath + splitPath(path); }

std::string CupdateProcess::genTmpPath(const std::string& path) const { return splitPath(path); }

// Keeps the folder part only: "res/img/a.png" gives the documents folder followed by "res/img/". A
// path without a slash gives an empty string, which overWriteFile treats as an error.
std::string CupdateProcess::genABSResPath(const std::string& path) const
{
    if (path.empty())
        return std::string();
    const size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return std::string();
    return m_documentsPath + path.substr(0, slash) + "/";
}

// A file that cannot be opened gives an empty string, which equals no real digest, so
// checkResource needs no separate test for a missing file.
std::string CupdateProcess::FileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::string();
    MD5_2 digest(in);
    return digest.toString();
}

bool CupdateProcess::checkResource(const std::string& path, const std::string& md5) { return FileDigest(path) == md5; }

// Compares raw 16-byte MD5 values, not their hex text. A null on either side counts as unequal,
// even when both are null.
bool CupdateProcess::isEqualMd5(const unsigned char* a, const unsigned char* b)
{
    return a != nullptr && b != nullptr && std::memcmp(a, b, 16) == 0;
}

// Stops at the first record that fails; files handled before it stay as they are.
int CupdateProcess::overWriteRes()
{
    for (const auto& record : m_bundleFileList) {
        if (overWriteFile(record->name, record->destPath) != 0)
            return -2;
        logUtil("RIGHT-2- overWriteRes-file:%s", (record->destPath + record->name).c_str());
    }
    return 0;
}

int CupdateProcess::overWriteFile(const std::string& name, const std::string& sourceFolder)
{
    if (name.empty() || sourceFolder.empty())
        return -1;
    const std::string target = genABSResPath(sourceFolder);
    if (target.empty()) {
        logUtil("--ERROR-2-  can't genComparePath ->%s * %s", m_localResPath.c_str(), sourceFolder.c_str());
        return -2;
    }
    // The folder may not exist yet. target ends in a slash, so genPath creates its last level too.
    genPath(target);
    const std::string targetFile = target + name;
    Misc::ReplacingFile out(targetFile);
    if (out.file() == nullptr) {
        logUtil("--ERROR-2-  can't fout ->%s", targetFile.c_str());
        return -3;
    }
    const std::string source = sourceFolder + name;
    if (File in{std::fopen(source.c_str(), "rb")}) {
        char block[1024];
        size_t n;
        while ((n = std::fread(block, 1, sizeof block, in.get())) > 0)
            out.write(block, n);
    }
    out.commit();
    Misc::deleteFile(source.c_str());
    return 0;
}
