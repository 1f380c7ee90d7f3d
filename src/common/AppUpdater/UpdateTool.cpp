/*
 * Reads and rewrites the XML version files, reads files from disk or from the application package,
 * and unpacks resource packages. The XML loaders go through parseFile to readFileAllFromApp, then
 * turn elements into records with small read helpers that clear their output before they look.
 * updateToXML changes a file by way of a backup and a temporary copy. unpackResPkg walks a package
 * entry by entry and writes the files below a destination; it shares g_unpackState, guarded by
 * unpackLock, with terminateUnpacking, which another thread can call to stop it between entries.
 */
#include "common/AppUpdater/UpdateTool.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <locale>
#include <memory>
#include <sstream>
#include <tinyxml2.h>

#include "common/AppUpdater/SystemSupport.h"
#include "common/util/MD5_2.h"
#include "common/util/Misc.h"
#include "common/util/StringUtil.h"
#include "update/CupdateProcess.h"
#include "update/UpdateRecords.h"
#include "update/VersionCompare.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace UpdateTool {

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

// Upper limit for each of the three texts of a package entry: a length of 255 is accepted, 256
// makes the entry invalid.
constexpr size_t kMaxText = 255;
constexpr size_t kBlock = 10240;

// The mutex is created on first use and never deleted, so it still exists for code that runs while
// static objects are being destroyed. unpackLock works the same way.
tthread::mutex& readFlagLock()
{
    static tthread::mutex* lock = new tthread::mutex;
    return *lock;
}
// Reached through the two accessor functions below, which take readFlagLock. readFileAllFromApp
// does not consult it: there the form of the path decides.
bool g_readFromApp = true;

tthread::mutex& unpackLock()
{
    static tthread::mutex* lock = new tthread::mutex;
    return *lock;
}
// Read and changed only under unpackLock. UnpackRun sets 1 and 0, terminateUnpacking turns 1 into
// 2.
int g_unpackState = 0;  // 0 idle, 1 running, 2 termination asked

// The alternative name is tried only when the first finds nothing; the trace then names the first
// one.
const XMLElement* findElement(const XMLElement* parent, const char* name, const char* alternative = nullptr)
{
    const XMLElement* e = parent ? parent->FirstChildElement(name) : nullptr;
    if (e == nullptr && alternative)
        e = parent->FirstChildElement(alternative);
    if (e == nullptr)
        Misc::trace("element %s not found!", name);
    return e;
}

// Clears the output first, so after a failure it is empty and not left over from an earlier
// element. An element that exists but has no content counts as a failure too; callers for which
// empty is fine ignore the result.
bool readText(const XMLElement* parent, const char* name, std::string& out, const char* alternative = nullptr)
{
    out.clear();
    const XMLElement* e = findElement(parent, name, alternative);
    if (e == nullptr)
        return false;
    if (e->FirstChild() == nullptr || e->FirstChild()->Value() == nullptr) {
        Misc::trace("element %s not found!", name);
        return false;
    }
    out = e->FirstChild()->Value();
    return true;
}

// Accepts a text only if all of it is one number in the 32-bit range, with white space around it
// allowed. "42 " gives 42, while "42px" fails, and so does "3000000000", which is above
// 2147483647. On failure the output is 0, so only the return value tells a real 0 from an error.
bool readInt(const XMLElement* parent, const char* name, int& out)
{
    out = 0;
    std::string text;
    if (!readText(parent, name, text))
        return false;
    try {
        std::istringstream in(text);
        // The classic locale keeps digit grouping of the program's global locale from changing
        // what counts as a number.
        in.imbue(std::locale::classic());
        // Read into a wider type, so that a value outside the int range can be seen and refused
        // instead of being cut.
        long long value = 0;
        in >> value;
        if (in.fail() || value < INT32_MIN || value > INT32_MAX) {
            Misc::trace("element %s not found!", name);
            return false;
        }
        in >> std::ws;
        if (!in.eof()) {
            Misc::trace("element %s not found!", name);
            return false;
        }
        out = static_cast<int>(value);
        return true;
    } catch (...) {
        Misc::trace("_loadTextValueFrom XMLElement[%s] faild!", name);
        return false;
    }
}

// Upper and lower case do not matter. The output is false both for "no" and for an unknown word,
// so the return value is needed to tell them apart.
bool readBool(const XMLElement* parent, const char* name, bool& out)
{
    out = false;
    std::string text;
    if (!readText(parent, name, text))
        return false;
    StringUtil::toLowerCase(text);
    if (text == "true" || text == "yes" || text == "1") {
        out = true;
        return true;
    }
    if (text == "false" || text == "no" || text == "0")
        return true;
    Misc::trace("element %s not found!", name);
    return false;
}

// Results of the single reads are not checked: an entry with missing fields stays in the list with
// empty texts or a size of 0.
std::vector<VersionPatch> readPatches(const XMLElement* parent, const char* name)
{
    std::vector<VersionPatch> list;
    if (parent == nullptr)
        return list;
    for (const XMLElement* e = parent->FirstChildElement(name); e; e = e->NextSiblingElement(name)) {
        VersionPatch patch;
        readText(e, "FromVersion", patch.m_fromVersion);
        readText(e, "ToVersion", patch.m_toVersion);
        readText(e, "PatchFile", patch.m_patchFile);
        readText(e, "PatchFileMD5", patch.m_patchFileMD5);
        readInt(e, "FileSize", patch.m_fileSize);
        list.push_back(patch);
    }
    // A stable sort keeps entries with the same starting version in the order of the file.
    std::stable_sort(list.begin(), list.end());
    return list;
}

std::vector<std::string> readList(const XMLElement* parent, const char* list, const char* entry)
{
    std::vector<std::string> out;
    const XMLElement* l = parent->FirstChildElement(list);
    if (l == nullptr)
        return out;
    // An entry without text is kept as an empty string, so the list has as many items as the file
    // has entries.
    for (const XMLElement* e = l->FirstChildElement(entry); e; e = e->NextSiblingElement(entry))
        out.push_back(e->FirstChild() && e->FirstChild()->Value() ? e->FirstChild()->Value() : "");
    return out;
}

// A version file: an absolute path is a plain file, any other one lies in
// the application package.
bool parseFile(XMLDocument& doc, const char* path)
{
    std::vector<char> data;
    // The readers give false for an empty file too. Such a file passes this test because it
    // exists, and then fails in Parse as an empty document.
    if (!readFileAllFromApp(path, data) && !Misc::isFile(path))
        return false;
    // The length is passed along because the buffer has no terminating zero.
    return doc.Parse(data.data(), data.size()) == tinyxml2::XML_SUCCESS;
}

bool loadDocument(XMLDocument& doc, const char* path)
{
    if (!parseFile(doc, path)) {
        Misc::trace("parse xml failed: %s\n", path);
        return false;
    }
    return true;
}

// A file that cannot be examined gives -1, which never equals the size of a buffer, so copyAppFile
// treats it as a failed write.
int64_t lengthOf(const std::string& path)
{
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 ? static_cast<int64_t>(st.st_size) : -1;
}

}  // namespace

// Only the starting version takes part. Two entries that start from the same version count as
// equal, whatever their targets, files or sizes.
bool VersionPatch::operator<(const VersionPatch& other) const
{
    return compareVersionParts(m_fromVersion, other.m_fromVersion) < 0;
}

// Lets notice texts carry tags inside the XML file, where real angle brackets would be parsed as
// elements. A text with {b} comes out with the same tag in angle brackets; all other characters
// stay as they are.
std::string tsm(const std::string& text)
{
    std::string out = text;
    for (char& c : out) {
        if (c == '{')
            c = '<';
        else if (c == '}')
            c = '>';
    }
    return out;
}

// ---- version files ---------------------------------------------------------------------

bool loadResourceVersionInfoFromXML(const char* path, ResourceVersionInfo* info, bool withTest)
{
    if (path == nullptr || *path == '\0' || info == nullptr)
        return false;
    XMLDocument doc;
    if (!parseFile(doc, path) || doc.RootElement() == nullptr)
        return false;
    const XMLElement* root = doc.RootElement();
    *info = ResourceVersionInfo();
    // Both must be there; their texts may be empty.
    if (findElement(root, "PatchFilePos") == nullptr || findElement(root, "PatchFilePath") == nullptr)
        return false;
    readText(root, "PatchFilePos", info->m_patchFilePos);
    readText(root, "PatchFilePath", info->m_patchFilePath);
    info->m_bases = readPatches(root, "VersionBase");
    info->m_patches = readPatches(root, "VersionPatch");
    // This section and the login section are optional. Without them the defaults of the fresh
    // record stay.
    if (const XMLElement* app = root->FirstChildElement("CodeVersion_last")) {
        readInt(app, "Version", info->m_latestApp.m_version);
        readText(app, "url", info->m_latestApp.m_url);
        readInt(app, "size", info->m_latestApp.m_size);
    }
    // The spelling is the name looked up in the file, so correcting it here alone would lose the
    // login server.
    if (const XMLElement* login = root->FirstChildElement("loginSever")) {
        readText(login, "login_Ip", info->m_loginServer.m_loginIp);
        readInt(login, "login_Port", info->m_loginServer.m_loginPort);
    }
    // Only the presence is required; a text that is no number leaves 0 and loading goes on. By now
    // *info is partly filled, so on false the caller must drop it, as VersionCheckDownload does
    // with its local record.
    if (findElement(root, "net_protocol_version") == nullptr)
        return false;
    readInt(root, "net_protocol_version", info->m_netProtocolVersion);
    if (withTest) {
        if (const XMLElement* test = root->FirstChildElement("test_tag")) {
            TestTag& t = info->m_test;
            readInt(test, "big_app_version", t.m_bigAppVersion);
            readInt(test, "small_app_version", t.m_smallAppVersion);
            readText(test, "login_Ip", t.m_loginIp);
            readInt(test, "login_Port", t.m_loginPort);
            readText(test, "get_client_ip_server_ip", t.m_clientIpServerIp);
            readText(test, "get_client_ip_server_port", t.m_clientIpServerPort);
            readInt(test, "app_current_version", t.m_appCurrentVersion);
            readText(test, "app_update_url", t.m_appUpdateUrl);
            readInt(test, "size", t.m_size);
            t.m_patches = readPatches(test, "VersionPatch");
            t.m_bases = readPatches(test, "VersionBase");
            t.m_legalClientIps = readList(test, "legal_client_ip_list", "legal_client_ip");
            t.m_legalClientUsers = readList(test, "legal_client_user_list", "legal_client_user");
            t.m_legalClientMachines = readList(test, "legal_client_machine_list", "legal_client_machine");
        }
    }
    std::string text;
    readText(root, "game_notice_title", text);
    info->m_gameNoticeTitle = tsm(text);
    readText(root, "game_notice_message", text);
    info->m_gameNoticeMessage = tsm(text);
    for (const XMLElement* notice = root->FirstChildElement("notice"); notice;
         notice = notice->NextSiblingElement("notice")) {
        // The same string serves for all notices. readText clears it first, so a notice without a
        // message adds an empty one instead of repeating the one before.
        readText(notice, "message", text);
        info->m_notices.push_back(tsm(text));
    }
    return true;
}

bool getResVersionFromXML(const char* path, LocalResVersionInfo* info)
{
    if (path == nullptr || *path == '\0' || info == nullptr)
        return false;
    XMLDocument doc;
    if (!parseFile(doc, path))
        return false;
    const XMLElement* root = doc.RootElement();
    if (root == nullptr) {
        Misc::trace("parse xml failed: %s\n", path);
        return false;
    }
    // The language is optional: its result is ignored, while each field in the chain below is
    // required.
    readText(root, "language", info->m_language);
    // The chain stops at the first field that is missing, empty or malformed, and the fields after
    // it keep their earlier values. *info is therefore complete only on true. The local resource
    // version is accepted under two element names.
    return readText(root, "version_url", info->m_versionUrl) &&
           readText(root, "local_res_version", info->m_localResVersion, "local_path_res_version") &&
           readText(root, "local_base_res_version", info->m_localBaseResVersion) &&
           readText(root, "local_res_path", info->m_localResPath) && readText(root, "update_to", info->m_updateTo) &&
           readBool(root, "has_copy_res", info->m_hasCopyRes) && readInt(root, "platform_fid", info->m_platformFid) &&
           readInt(root, "net_protocol_version", info->m_netProtocolVersion);
}

// On false, *version is 0 if the element was unusable and unchanged if the document itself could
// not be loaded.
bool getAppVersionFromXML(const char* path, int* version)
{
    if (path == nullptr || *path == '\0' || version == nullptr)
        return false;
    XMLDocument doc;
    if (!loadDocument(doc, path))
        return false;
    if (doc.RootElement() == nullptr) {
        Misc::traceEx("jni/../../../../L/common/AppUpdater/UpdateTool", 299, false, false,
                      "root element not found in: %s\n", path);
        return false;
    }
    return readInt(doc.RootElement(), "app_local_version", *version);
}

// Works on copies: for v.xml it makes v.xml.back, edits the document in memory, saves it as
// v.xml.tmp, and only then replaces v.xml. A failed parse or save therefore leaves the original as
// it was. True means that the new file is in place.
bool updateToXML(const char* path, const std::map<std::string, std::string>& values, bool addMissing)
{
    if (path == nullptr || *path == '\0' || values.empty())
        return false;
    const std::string file = path;
    const std::string backup = file + ".back";
    const std::string temp = file + ".tmp";
    if (!Misc::copyFile(path, backup.c_str(), true)) {
        Misc::trace("updateToXml[%s]: create backup failed", path);
        return false;
    }
    XMLDocument doc;
    // The path must be absolute, because the loader looks for a relative one in the application
    // package and not on disk.
    if (!loadDocument(doc, path))
        return false;
    XMLElement* root = doc.RootElement();
    if (root == nullptr) {
        Misc::trace("root element not found in: %s\n", path);
        return false;
    }
    for (const auto& [key, value] : values) {
        XMLElement* element = root->FirstChildElement(key.c_str());
        // An element without content counts as missing, just like an absent one. Without
        // addMissing such a key is only traced, and the other values are still saved.
        if (element && element->FirstChild()) {
            element->FirstChild()->SetValue(value.c_str());
        } else if (addMissing) {
            if (element == nullptr) {
                element = doc.NewElement(key.c_str());
                root->InsertEndChild(element);
            }
            element->SetText(value.c_str());
        } else {
            Misc::trace("element[%s] not found", key.c_str());
        }
    }
    if (doc.SaveFile(temp.c_str()) != tinyxml2::XML_SUCCESS) {
        Misc::trace("updateToXML: save xml %s failed!", path);
        Misc::deleteFile(temp.c_str());
        return false;
    }
    // From here until the rename succeeds, the content exists only under the .tmp and .back names.
    // If the rename fails, the backup is moved back into place.
    if (!Misc::deleteFile(path))
        return false;
    if (Misc::renameFile(temp.c_str(), path)) {
        Misc::deleteFile(backup.c_str());
        return true;
    }
    if (!Misc::renameFile(backup.c_str(), path))
        Misc::trace("updateToXML: fatal error, file %s broken", path);
    return false;
}

// ---- files ----------------------------------------------------------------------------------

std::string fileDigest(const char* path)
{
    // A null path and a file that cannot be opened both give an empty string, which no MD5 text
    // equals; the update steps then see a digest that does not match.
    if (path == nullptr)
        return std::string();
    std::ifstream in(path, std::ios::binary);
    if (!in.is_open())
        return std::string();
    return MD5_2(in).toString();
}

bool shouldReadFileFromApp()
{
    Guard guard(readFlagLock());
    return g_readFromApp;
}

void setReadFileFromAppFlag(bool fromApp)
{
    Guard guard(readFlagLock());
    g_readFromApp = fromApp;
}

// The form of the path picks the source. One that starts with '/' is read from disk; any other is
// an entry of the application bundle, so res/list.txt is read as assets/res/list.txt. The buffer
// is cleared first and holds no old bytes after a failure.
bool readFileAllFromApp(const char* path, std::vector<char>& data)
{
    data.clear();
    if (path == nullptr || *path == '\0')
        return false;
    if (path[0] == '/')
        return Misc::readFileAll(path, data);
    const std::string bundle = SystemSupport::instance()->getBundleFilePath();
    return Misc::readFileAllFromZip(bundle.c_str(), (std::string("assets/") + path).c_str(), data);
}

// The source is read completely before the target is opened, so a source that cannot be read does
// not cost an existing target its content.
bool copyAppFile(const char* from, const char* to, bool overwrite)
{
    if (from == nullptr || to == nullptr || from == to)
        return false;
    std::vector<char> data;
    if (!readFileAllFromApp(from, data)) {
        // The readers give false for an empty file too: only a missing one fails.
        const bool found = from[0] == '/' ? Misc::isFile(from)
                                          : Misc::isFileInZip(SystemSupport::instance()->getBundleFilePath().c_str(),
                                                              (std::string("assets/") + from).c_str());
        if (!found)
            return false;
    }
    if (!overwrite && Misc::isFile(to))
        return false;
    FILE* out = std::fopen(to, "wb");
    if (out == nullptr)
        return false;
    const bool written = data.empty() || std::fwrite(data.data(), 1, data.size(), out) == data.size();
    // The result of fclose counts because buffered bytes may reach the disk only then, and a full
    // disk may show up no earlier.
    const bool closed = std::fclose(out) == 0;
    // The length on disk is compared as a last check. A target that falls short is deleted, so no
    // partly written file is left to be taken for a whole one.
    if (!written || !closed || lengthOf(to) != static_cast<int64_t>(data.size())) {
        Misc::deleteFile(to);
        return false;
    }
    return true;
}

// ---- unpacking ------------------------------------------------------------------------------

void UnpackReporter::curState(UnpackState state, const char* format, ...)
{
    // No error and no text: there is nothing to report.
    if (state == UNPACK_NO && format == nullptr)
        return;
    std::string line = "UnpackReporter error: " + formatError(state);
    if (format) {
        // Longer messages are cut to 509 characters plus the terminating zero.
        char text[510];
        va_list args;
        va_start(args, format);
        std::vsnprintf(text, sizeof text, format, args);
        va_end(args);
        line += ",";
        line += text;
    }
    // The line goes in as an argument and not as the format, because it may contain percent signs.
    Misc::trace("%s", line.c_str());
}

// Does nothing by default, so a reporter that cares only about errors need not override it.
void UnpackReporter::curProgress(const char*, int, int, int) {}

std::string UnpackReporter::formatError(UnpackState state)
{
    switch (state) {
    case UNPACK_NO: return "no";
    case UNPACK_INVALID_ARGS: return "invalid args";
    case UNPACK_IO_ERROR: return "IO error";
    case UNPACK_SYSTEM_ERROR: return "system error";
    case UNPACK_INVALID_DATA: return "invalid data";
    case UNPACK_MD5_ERROR: return "MD5 check error";
    case UNPACK_RUNTIME_ERROR: return "runtime error";
    default: return "unknown!";
    }
}

// The reporter unpackResPkg uses when the caller passes none: it writes to the trace and changes
// no other state.
void _UnpackReporter::curProgress(const char* fileName, int, int bundlePosition, int bundleSize)
{
    const int percent = bundleSize > 0 ? static_cast<int>(bundlePosition * 100.0 / bundleSize + 0.01) : 0;
    Misc::trace("[ %03d / 100 ] unpack %s succeeded", percent, fileName ? fileName : "");
}

namespace {

// Lets a unique_ptr own the FILE, so that it is closed on each break, continue, return or
// exception in the unpack loop.
struct FileCloser {
    void operator()(FILE* f) const
    {
        if (f)
            std::fclose(f);
    }
};

// Ends the unpack state however the unpack ends.
struct UnpackRun {
    UnpackRun()
    {
        for (;;) {
            {
                Guard guard(unpackLock());
                if (g_unpackState != 1) {
                    g_unpackState = 1;
                    return;
                }
            }
            // Sleeps outside the guard's scope. With the lock held, the running unpack could not
            // reset the state and this wait would never end.
            Misc::sleep(10);
        }
    }
    // Clears a termination request together with the running mark, so the request does not reach
    // the next unpack.
    ~UnpackRun()
    {
        Guard guard(unpackLock());
        g_unpackState = 0;
    }
    static bool terminated()
    {
        Guard guard(unpackLock());
        return g_unpackState == 2;
    }
};

}  // namespace

// A package is a plain run of entries without a table: a head, three texts, then the data. The
// return value counts the files written, *fileCount the entries whose head and folder were
// accepted; comparing them shows whether an entry failed. Early returns do not touch *fileCount,
// so the caller must preset it, as unpackPackage does with 0.
int unpackResPkg(const char* bundlePath, const char* destination, bool checkMD5, int* fileCount,
                 UnpackReporter* reporter, const char* subFolder)
{
    const std::string inside = subFolder && *subFolder ? StringUtil::standardisePath(subFolder) : std::string();
    std::unique_ptr<UnpackReporter> own;
    if (reporter == nullptr) {
        own = std::make_unique<_UnpackReporter>();
        reporter = own.get();
    }
    if (bundlePath == nullptr || *bundlePath == '\0' || !Misc::isFile(bundlePath) || destination == nullptr)
        return 0;
    std::unique_ptr<FILE, FileCloser> in(std::fopen(bundlePath, "rb"));
    if (!in)
        return 0;
    std::string dest = *destination ? StringUtil::standardisePath(destination) : std::string("./");
    if (!Misc::isDirectory(dest.c_str()) && !Misc::createDirectories(dest.c_str())) {
        reporter->curState(UNPACK_INVALID_ARGS, nullptr);
        return 0;
    }
    // Created after the argument checks, so a call with unusable arguments does not wait for a
    // running unpack. From here on each way out resets the state.
    UnpackRun run;
    std::fseek(in.get(), 0, SEEK_END);
    const int64_t total = std::ftell(in.get());
    std::fseek(in.get(), 0, SEEK_SET);

    int entries = 0;
    int unpacked = 0;
    std::vector<char> buffer(kBlock);
    for (;;) {
        char head[128];
        const size_t got = std::fread(head, 1, sizeof head, in.get());
        // Reading nothing at all is the normal end of the package; a partial head means that the
        // file was cut off.
        if (got < sizeof head) {
            if (got != 0)
                reporter->curState(UNPACK_IO_ERROR, nullptr);
            break;
        }
        // The head is four number fields of 32 bytes: the lengths of folder, file name and digest
        // text, then the data size. With lengths 4, 8 and 32 and 1000 bytes of data, an entry
        // takes 128 + 44 + 1000 = 1172 bytes.
        const int64_t lengths[3] = {updaterecords::fieldNumber(head, 32), updaterecords::fieldNumber(head + 32, 32),
                                    updaterecords::fieldNumber(head + 64, 32)};
        const int64_t dataSize = updaterecords::fieldNumber(head + 96, 32);
        std::string texts[3];
        bool readable = true;
        for (int i = 0; i < 3 && readable; ++i) {
            // Checked before the string is sized, so a damaged length cannot ask for a huge
            // allocation.
            readable = lengths[i] >= 0 && lengths[i] <= static_cast<int64_t>(kMaxText);
            if (readable) {
                texts[i].assign(static_cast<size_t>(lengths[i]), '\0');
                readable =
                    lengths[i] == 0 || std::fread(texts[i].data(), 1, texts[i].size(), in.get()) == texts[i].size();
            }
        }
        // The same relative path is checked here and opened below. If inside is data/, an entry
        // data/ui/a.png passes and other/a.png is refused; an empty inside accepts any folder.
        const std::string rel = StringUtil::standardisePath(texts[0]) + texts[1];
        // The entry stays below the destination: no absolute folder, no "..",
        // a bare file name, no link on the way (openFileBelow).
        if (!readable || dataSize < 0 || texts[0].empty() || !isBareFileName(texts[1]) || !Misc::isSafeListPath(rel) ||
            rel.compare(0, inside.size(), inside) != 0) {
            reporter->curState(UNPACK_INVALID_DATA, nullptr);
            break;
        }
        const std::string folder = dest + StringUtil::standardisePath(texts[0]);
        if (!Misc::isDirectory(folder.c_str()) && !Misc::createDirectories(folder.c_str())) {
            reporter->curState(UNPACK_SYSTEM_ERROR, nullptr);
            break;
        }
        // Counted before the data is written, so an entry that fails all its attempts leaves this
        // above unpacked.
        ++entries;
        const int64_t dataStart = std::ftell(in.get());
        const int64_t next = dataStart + dataSize;
        // A file that cannot be opened, a short read or write and a wrong digest each lead to
        // another attempt, three in all. An exception ends the attempts for this entry at once.
        for (int attempt = 0; attempt < 3; ++attempt) {
            try {
                // An earlier attempt may have read part of the data, so each one starts again at
                // the first data byte.
                std::fseek(in.get(), static_cast<long>(dataStart), SEEK_SET);
                std::unique_ptr<FILE, FileCloser> out(Misc::openFileBelow(dest.c_str(), rel, "wb"));
                if (!out)
                    continue;
                MD5_2 md5;
                int64_t left = dataSize;
                bool ok = true;
                while (left > 0 && ok) {
                    // Data of 25000 bytes is read in blocks of 10240, 10240 and 4520. With a size
                    // of 0 the loop does not run and an empty file is created.
                    const size_t want = left < static_cast<int64_t>(kBlock) ? static_cast<size_t>(left) : kBlock;
                    const size_t n = std::fread(buffer.data(), 1, want, in.get());
                    ok = n == want && std::fwrite(buffer.data(), 1, n, out.get()) == n;
                    if (ok && checkMD5)
                        md5.update(buffer.data(), static_cast<unsigned>(n));
                    left -= static_cast<int64_t>(n);
                }
                if (!ok) {
                    reporter->curState(UNPACK_IO_ERROR, nullptr);
                    continue;
                }
                // Closes the file before success is reported, so its buffered bytes have been
                // handed to the system by then.
                out.reset();
                if (checkMD5 && md5.toString() != texts[2]) {
                    reporter->curState(UNPACK_MD5_ERROR, nullptr);
                    continue;
                }
                // The position passed is the end of this entry in the package, heads and texts
                // included, so the last entry of a whole package reports 100 percent.
                reporter->curProgress(texts[1].c_str(), static_cast<int>(dataSize), static_cast<int>(next),
                                      static_cast<int>(total));
                ++unpacked;
                break;
            } catch (...) {
                reporter->curState(UNPACK_RUNTIME_ERROR, nullptr);
                break;
            }
        }
        // Seeking beyond the end would succeed, and the next read would then look like the normal
        // end of the package. This test tells a cut-off last entry from a complete one.
        if (next > total) {
            reporter->curState(UNPACK_IO_ERROR, nullptr);
            break;
        }
        // Failed attempts can leave the file position anywhere, so the next head is reached from
        // the computed offset.
        std::fseek(in.get(), static_cast<long>(next), SEEK_SET);
        // Asked between entries, so the current file is finished first; files already written stay
        // in place.
        if (UnpackRun::terminated()) {
            Misc::trace("unpack file %s has been terminated!", bundlePath);
            break;
        }
    }
    if (fileCount)
        *fileCount = entries;
    return unpacked;
}

// Only asks for the stop and returns at once; the unpack notices after its current entry. False
// means that no unpack is running or that a stop was already asked for.
bool terminateUnpacking()
{
    Guard guard(unpackLock());
    if (g_unpackState != 1)
        return false;
    g_unpackState = 2;
    return true;
}

}  // namespace UpdateTool
