// The version files: reading "localVersion.xml", "appVersion.xml" and the
// remote "qv_android_ResourceVersion.xml", rewriting single elements of the
// local file, and the decisions built on them.
#include <sys/stat.h>

#include <cstdlib>
#include <tinyxml2.h>

#include "common/util/Misc.h"
#include "update/CupdateProcess.h"
#include "update/UpdateLog.h"
#include "update/VersionCompare.h"
#include "update/updateGlobal.h"

using tinyxml2::XMLDocument;
using tinyxml2::XMLElement;

namespace {

using Guard = tthread::lock_guard<tthread::mutex>;

// Name below m_documentsPath of the file that the three rewriting methods load, change and save.
constexpr const char* kLocalVersionFile = "localVersion.xml";

// An element's text: its first child node's value, or null without one.
const char* textOf(const XMLElement* element)
{
    if (element == nullptr || element->FirstChild() == nullptr)
        return nullptr;
    return element->FirstChild()->Value();
}

// A text without a slash is returned whole, and one that ends in a slash gives an empty name.
std::string afterLastSlash(const std::string& text)
{
    const size_t slash = text.rfind('/');
    return slash == std::string::npos ? text : text.substr(slash + 1);
}

// Reads one child: 0 with out set, or the failure code when the element is
// missing or (with needText) has no text. An empty text is allowed where
// needText is false.
int childText(const XMLElement* parent, const char* name, bool needText, std::string& out, int failure)
{
    const XMLElement* element = parent->FirstChildElement(name);
    if (element == nullptr)
        return failure;
    const char* text = textOf(element);
    if (text == nullptr && needText)
        return failure;
    out = text ? text : "";
    return 0;
}

// An optional child: absent leaves out alone; present must have text when
// needText is set.
int optionalText(const XMLElement* parent, const char* name, bool needText, std::string& out, int failure)
{
    if (parent->FirstChildElement(name) == nullptr)
        return 0;
    return childText(parent, name, needText, out, failure);
}

// Text that doesn't begin with a number becomes 0 and still counts as success. On failure out
// keeps its old value.
int childNumber(const XMLElement* parent, const char* name, bool needText, int32_t& out, int failure)
{
    std::string text;
    const int rc = childText(parent, name, needText, text, failure);
    if (rc == 0)
        out = std::atoi(text.c_str());
    return rc;
}

// Angle brackets would be read as markup inside the XML, so the notices carry braces in their
// place: "{b}" becomes "<b>".
void braceToAngle(std::string& text)
{
    CupdateProcess::replace_str(text, '{', '<');
    CupdateProcess::replace_str(text, '}', '>');
}

// A document without a root element is refused as well, which lets callers use RootElement()
// without a null check.
bool loadFile(XMLDocument& doc, const std::string& path)
{
    return doc.LoadFile(path.c_str()) == tinyxml2::XML_SUCCESS && doc.RootElement() != nullptr;
}

// Saves beside the file first, so a failed write or a kill never leaves half a file.
bool saveFile(XMLDocument& doc, const std::string& path)
{
    Misc::ReplacingFile file(path);
    return file.file() && doc.SaveFile(file.file()) == tinyxml2::XML_SUCCESS && file.commit();
}

}  // namespace

// Gives 0 for an empty path, a missing file and an empty file alike, so callers can't tell them
// apart. A double holds whole numbers exactly up to 2^53, so comparing the result with an int size
// is exact.
double CupdateProcess::getFileSize(const std::string& path)
{
    struct stat st {};
    if (path.empty() || ::stat(path.c_str(), &st) != 0)
        return 0;
    return static_cast<double>(st.st_size);
}

// Appends one step for each matching child, in file order, which later searches rely on when
// several steps match. Lenient reading still requires the elements to exist but lets them be
// empty. On an error the steps already appended stay in the list.
int CupdateProcess::readRemoteSteps(const XMLElement* parent, const char* element, UpdateInfoList& list, bool lenient,
                                    bool withMap)
{
    const bool needText = !lenient;
    for (const XMLElement* node = parent->FirstChildElement(element); node; node = node->NextSiblingElement(element)) {
        auto step = std::make_unique<_tagUpdateInfo>();
        int rc = childText(node, "FromVersion", needText, step->from, -4);
        if (rc == 0)
            rc = childText(node, "ToVersion", needText, step->to, -4);
        if (rc == 0)
            rc = childText(node, "PatchFile", needText, step->fileUrl, -4);
        if (rc == 0 && withMap) {
            std::string mapSize;
            // Absent map elements aren't an error: the URL and md5 stay empty and the size becomes
            // 0.
            rc = optionalText(node, "mapFile", needText, step->mapFileUrl, -4);
            if (rc == 0)
                rc = optionalText(node, "mapFileMD5", needText, step->mapFileMd5, -4);
            if (rc == 0)
                rc = optionalText(node, "mapFileSize", needText, mapSize, -4);
            step->mapFileSize = std::atoi(mapSize.c_str());
        }
        if (rc == 0)
            rc = childText(node, "PatchFileMD5", needText, step->fileMd5, -4);
        if (rc == 0)
            rc = childNumber(node, "FileSize", needText, step->fileSize, -4);
        if (rc != 0)
            return rc;  // the step being built is dropped
        // The local names are the last parts of the URLs, so they are whatever the version file
        // says; checkMap tests the map name before it uses it in a path.
        step->fileName = afterLastSlash(step->fileUrl);
        step->mapFileName = afterLastSlash(step->mapFileUrl);
        list.push_back(std::move(step));
    }
    return 0;
}

// Reads the remote version file section by section and fills the fields as it goes, so after a
// failure the earlier sections already hold new values. It returns -1 for an unreadable file, -2
// for the patch file position or path, -3 for a missing main section and -4 for a broken entry
// within one.
int CupdateProcess::paraVersionXml(const std::string& path)
{
    if (path.empty() || getFileSize(path) == 0)
        return -1;
    XMLDocument doc;
    if (!loadFile(doc, path))
        return -1;
    const XMLElement* root = doc.RootElement();

    // Everything this file fills is replaced, so a second read adds no copies.
    m_patchList.clear();
    m_baseList.clear();
    m_testPatchList.clear();
    m_testBaseList.clear();
    m_legalClientIpList.clear();
    m_legalClientUserList.clear();
    m_legalClientMachineList.clear();
    {
        Guard guard(updateProgressLock());
        m_noticeList.clear();
    }

    if (childText(root, "PatchFilePos", false, m_patchFilePos, -2) != 0 ||
        childText(root, "PatchFilePath", false, m_patchFilePath, -2) != 0)
        return -2;
    int rc = readRemoteSteps(root, "VersionPatch", m_patchList, false, false);
    if (rc == 0)
        rc = readRemoteSteps(root, "VersionBase", m_baseList, false, true);
    if (rc != 0)
        return rc;

    // This section may be absent, in which case the four app package fields keep their previous
    // values.
    if (const XMLElement* app = root->FirstChildElement("CodeVersion_last")) {
        std::string version, url;
        int32_t size = 0;
        if (childText(app, "Version", true, version, -4) != 0 || childText(app, "url", true, url, -4) != 0 ||
            childNumber(app, "size", true, size, -4) != 0)
            return -4;
        // The values are parsed into locals and then stored together, so another thread that takes
        // this lock doesn't see the version of one file with the URL of another. The protocol,
        // notice and client server fields below follow the same pattern.
        Guard guard(updateProgressLock());
        m_lastAppVersion = version;
        m_lastAppVersionUrl = url;
        m_appPackageSize = size;
        m_appPackageName = afterLastSlash(url);
    }

    // The spelling of this element is part of the file format; without the element the read ends
    // with -3.
    const XMLElement* login = root->FirstChildElement("loginSever");
    if (login == nullptr)
        return -3;
    std::string loginIp;
    int32_t loginPort = 0;
    if (childText(login, "login_Ip", true, loginIp, -4) != 0 ||
        childNumber(login, "login_Port", true, loginPort, -4) != 0)
        return -4;
    set_login_ip(loginIp);
    set_login_port(loginPort);
    // Cleared first because optionalText leaves its target alone when the element is absent, and
    // an old language would otherwise stay.
    m_language.clear();
    optionalText(login, "language", false, m_language, 0);

    std::string protocol;
    if (childText(root, "net_protocol_version", false, protocol, -3) != 0)
        return -3;
    {
        Guard guard(updateProgressLock());
        m_netProtocolVersion = protocol;
    }

    std::string title, message;
    if (childText(root, "game_notice_title", false, title, -3) != 0 ||
        childText(root, "game_notice_message", false, message, -3) != 0)
        return -3;
    braceToAngle(title);
    braceToAngle(message);
    std::vector<std::string> notices;
    bool anyNotice = false;
    for (const XMLElement* notice = root->FirstChildElement("notice"); notice;
         notice = notice->NextSiblingElement("notice")) {
        anyNotice = true;
        std::string text;
        if (childText(notice, "message", false, text, -4) != 0)
            return -4;
        braceToAngle(text);
        if (!text.empty())
            notices.push_back(text);
    }
    // A file with no notice element yields one empty notice, while a file whose notices are all
    // blank yields an empty list. The flag keeps these two cases apart.
    if (!anyNotice)
        notices.emplace_back();
    {
        Guard guard(updateProgressLock());
        m_gameNoticeTitle = title;
        m_gameNoticeMessage = message;
        m_noticeList = notices;
    }

    const XMLElement* test = root->FirstChildElement("test_tag");
    if (test == nullptr)
        return -3;
    std::string clientServerIp;
    int32_t clientServerPort = -1;
    if (optionalText(test, "big_app_version", true, m_testBigAppVersion, -4) != 0 ||
        optionalText(test, "small_app_version", true, m_testSmallAppVersion, -4) != 0 ||
        childText(test, "login_Ip", true, m_testLoginIp, -4) != 0 ||
        childNumber(test, "login_Port", true, m_testLoginPort, -4) != 0)
        return -4;
    m_testLanguage.clear();
    optionalText(test, "language", false, m_testLanguage, 0);
    if (childText(test, "get_client_ip_server_ip", true, clientServerIp, -4) != 0 ||
        childNumber(test, "get_client_ip_server_port", true, clientServerPort, -4) != 0)
        return -4;
    {
        Guard guard(updateProgressLock());
        m_clientIpServerIp = clientServerIp;
        m_clientIpServerPort = clientServerPort;
    }
    if (optionalText(test, "app_update_url", true, m_testAppUpdateUrl, -4) != 0 ||
        optionalText(test, "app_current_version", true, m_testAppCurrentVersion, -4) != 0 ||
        childNumber(test, "test_size", true, m_test_size, -4) != 0)
        return -4;
    // The test lists are read leniently, so a step with blank fields is accepted here although the
    // same step in the main lists would stop the read.
    rc = readRemoteSteps(test, "VersionPatch", m_testPatchList, true, false);
    if (rc == 0)
        rc = readRemoteSteps(test, "VersionBase", m_testBaseList, true, true);
    if (rc != 0)
        return rc;
    // Each row names a list element, its entries and the field they go to. A missing list leaves
    // its field empty, as it was cleared above, and entries without text are skipped.
    const struct {
        const char* list;
        const char* entry;
        std::list<std::string>* out;
    } legal[] = {
        {"legal_client_ip_list", "legal_client_ip", &m_legalClientIpList},
        {"legal_client_user_list", "legal_client_user", &m_legalClientUserList},
        {"legal_client_machine_list", "legal_client_machine", &m_legalClientMachineList},
    };
    for (const auto& group : legal) {
        if (const XMLElement* list = test->FirstChildElement(group.list)) {
            for (const XMLElement* e = list->FirstChildElement(group.entry); e; e = e->NextSiblingElement(group.entry))
                if (const char* text = textOf(e))
                    group.out->push_back(text);
        }
    }
    return 0;
}

// Reads keys[i] into fields[i], so both arrays must hold count items in the same order. The first
// missing element ends the read with -2, with the fields before it already changed; an element
// without text gives an empty string.
int CupdateProcess::readLocalXml(const std::string& path, const char* const* keys, std::string* const* fields,
                                 size_t count)
{
    if (path.empty())
        return -1;
    // Only a missing or empty file sets the error state; a file that fails to parse returns -1
    // without it.
    if (getFileSize(path) == 0) {
        setUpdateError(UPDATE_ERROR_LOCAL_FILE);
        return -1;
    }
    XMLDocument doc;
    if (!loadFile(doc, path))
        return -1;
    for (size_t i = 0; i < count; ++i) {
        const XMLElement* element = doc.RootElement()->FirstChildElement(keys[i]);
        if (element == nullptr)
            return -2;
        const char* text = textOf(element);
        // This one field is also written under the progress lock by updateLocalVersion2, so it is
        // recognised by its address and gets the same lock here.
        if (fields[i] == &m_hasCopyRes) {
            Guard guard(updateProgressLock());
            m_hasCopyRes = text ? text : "";
        } else {
            *fields[i] = text ? text : "";
        }
    }
    return 0;
}

int CupdateProcess::getLocalResVersion(const std::string& path)
{
    static const char* const keys[] = {"local_base_res_version",
                                       "local_path_res_version",
                                       "local_res_path",
                                       "version_url",
                                       "update_to",
                                       "has_copy_res"};
    // Must stay parallel to the keys above, and the count passed below must match both.
    std::string* const fields[] = {
        &m_localBaseResVersion, &m_localPatchResVersion, &m_localResPath, &m_versionUrl, &m_updateTo, &m_hasCopyRes};
    const int rc = readLocalXml(path, keys, fields, 6);
    // This tests the value just read, so it has to follow a complete read; after a failure the
    // field could still be an older one.
    if (rc == 0 && m_localBaseResVersion == "no")
        update_next_base_res();
    return rc;
}

int CupdateProcess::getLocalAppVersion(const std::string& path)
{
    static const char* const keys[] = {"app_local_version"};
    std::string* const fields[] = {&m_localAppVersion};
    return readLocalXml(path, keys, fields, 1);
}

// Loads the whole file, changes one element and saves everything, so the other elements are kept.
// Only the two version keys get a new text. If the file or the element is missing, nothing is
// written, and the caller isn't told.
void CupdateProcess::updateLocalVersion(const std::string& key, const std::string& value)
{
    const std::string path = m_documentsPath + kLocalVersionFile;
    XMLDocument doc;
    if (!loadFile(doc, path))
        return;
    XMLElement* element = doc.RootElement()->FirstChildElement(key.c_str());
    if (element == nullptr) {
        logUtil("--ERROR-2-  can't find element %s", key.c_str());
        return;
    }
    if (key == "local_base_res_version")
        element->SetText(m_localBaseResVersion.c_str());
    else if (key == "local_path_res_version")
        element->SetText(m_localPatchResVersion.c_str());
    (void)value;  // callers set the field first and pass the same text
    saveFile(doc, path);
}

void CupdateProcess::updateLocalVersion2()
{
    const std::string path = m_documentsPath + kLocalVersionFile;
    XMLDocument doc;
    if (!loadFile(doc, path))
        return;
    XMLElement* element = doc.RootElement()->FirstChildElement("has_copy_res");
    if (element == nullptr) {
        logUtil("--ERROR-2-  can't find element %s", "has_copy_res");
        return;
    }
    element->SetText("yes");
    saveFile(doc, path);
    // Taken after the file work, so threads that wait for this lock aren't held up by the card.
    Guard guard(updateProgressLock());
    m_hasCopyRes = "yes";
}

// Changes the file only: m_updateTo keeps its value until getLocalResVersion reads the file again,
// and isUpdate goes by that field.
void CupdateProcess::change_tag_update_to(const std::string& value)
{
    const std::string path = m_documentsPath + kLocalVersionFile;
    XMLDocument doc;
    if (!loadFile(doc, path))
        return;
    XMLElement* element = doc.RootElement()->FirstChildElement("update_to");
    if (element == nullptr) {
        logUtil("--ERROR-2-  can't find element %s", "update_to");
        return;
    }
    element->SetText(value.c_str());
    saveFile(doc, path);
}

// Gives 1 only if a is higher and 2 if it is lower or equal, so "== 2" reads as "a is not newer
// than b". There is no separate answer for equal versions.
int CupdateProcess::compareVersion(const std::string& a, const std::string& b)
{
    return compareVersionParts(a, b) > 0 ? 1 : 2;
}

// The order of the tests matters: a pending base or a missing patch version asks for an update
// even when the base already equals m_updateTo.
bool CupdateProcess::isUpdate()
{
    if (m_updateToNextBaseRes || m_localPatchResVersion.empty() || m_localPatchResVersion == "no")
        return true;
    // Updating stops once the installed base is the update_to version.
    if (m_updateTo == m_localBaseResVersion)
        return false;
    // A patch must start exactly at the installed version. At version 5, a step from 5 to 6
    // counts, but one from 5 to "Last" doesn't.
    for (const auto& step : m_patchList)
        if (step->from == m_localPatchResVersion && step->to != "Last")
            return true;
    return false;
}

// atoi reads just the leading whole number, so "12.3" against "12.9" is 12 against 12 and no
// update. An empty version counts as 0.
bool CupdateProcess::isUpdateApp()
{
    return std::atoi(m_localAppVersion.c_str()) < std::atoi(get_last_app_version().c_str());
}

namespace {

// Finds the step that leaves a given version, or for "no" the step that begins the chain. The
// pointer belongs to the list and becomes invalid when paraVersionXml clears it. Null means
// nothing matched.
_tagUpdateInfo* findStep(UpdateInfoList& list, const std::string& from, bool trace)
{
    if (from != "no") {
        for (const auto& step : list) {
            if (trace)
                Log::GetInstance()->debug_out("--- from=%s, to=%s", step->from.c_str(), step->to.c_str());
            if (step->from == from)
                return step.get();
        }
        return nullptr;
    }
    // The start of the chain: a step whose from is no step's to.
    for (const auto& step : list) {
        // With steps A to B and B to C, no step leads to A, so the step from A is the start. If
        // several steps qualify, the first in the list wins; an empty list or a closed circle of
        // steps has no start and gives null.
        bool reached = false;
        for (const auto& other : list)
            if (other->to == step->from)
                reached = true;
        if (!reached)
            return step.get();
    }
    return nullptr;
}

bool listHas(const std::list<std::string>& list, const std::string& value)
{
    for (const std::string& entry : list)
        if (entry == value)
            return true;
    return false;
}

}  // namespace

_tagUpdateInfo* CupdateProcess::findUpdateInfo(const std::string& from) { return findStep(m_patchList, from, false); }

// Same search as findUpdateInfo, but over the base packages and with the compared steps logged.
// checkMap passes "no" to get the first base package.
_tagUpdateInfo* CupdateProcess::findUpdateInfoFromBase(const std::string& from)
{
    return findStep(m_baseList, from, true);
}

// Only an exact match counts. Unlike the two checks below, this one doesn't depend on the client
// IP server setting.
bool CupdateProcess::isLegalIp(const std::string& address) { return listHas(m_legalClientIpList, address); }

bool CupdateProcess::isTestUser(const std::string& user)
{
    // The value "no" in place of the server address switches test users off, whatever the list
    // holds.
    if (getClientIpServerIp() == "no")
        return false;
    // The user list can also open a whole app version: with the local version 12, an entry
    // "12:true" makes every user of it a test user.
    return listHas(m_legalClientUserList, user) || listHas(m_legalClientUserList, m_localAppVersion + ":true");
}

bool CupdateProcess::isTestMachine(const std::string& machine)
{
    // The same switch as for test users, so both checks are turned off together.
    if (getClientIpServerIp() == "no")
        return false;
    return listHas(m_legalClientMachineList, machine);
}
