// The application updater's file tools: readers of the three version files
// into records, a writer that changes elements of a version file without
// ever leaving a broken file behind, file digests, files out of the
// application package, and the bundle unpacker with its reports and a
// switch that stops a running unpack from another thread.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "common/util/Log.h"

namespace UpdateTool {

// One downloadable package of the remote version file.
struct VersionPatch {
    std::string m_fromVersion;   // FromVersion
    std::string m_toVersion;     // ToVersion; "Last" (any case) is no update
    std::string m_patchFile;     // PatchFile: the package URL
    std::string m_patchFileMD5;  // PatchFileMD5
    int m_fileSize = 0;          // FileSize

    bool operator==(const std::string& fromVersion) const { return m_fromVersion == fromVersion; }
    // By from-version, in the updaters' one version order (compareVersionParts).
    bool operator<(const VersionPatch& other) const;
};

// The contents of "localVersion.xml".
struct LocalResVersionInfo {
    std::string m_versionUrl;
    std::string m_localResVersion;
    std::string m_localBaseResVersion;
    std::string m_localResPath;  // empty: "Release_Res"
    std::string m_updateTo;
    std::string m_language;
    bool m_hasCopyRes = false;
    int m_platformFid = 0;
    int m_netProtocolVersion = 0;
};

struct ExecutableInfo {
    int m_version = 0;
    std::string m_url;
    int m_size = 0;
};

struct LoginSeverInfo {
    std::string m_loginIp;
    int m_loginPort = 0;
};

struct TestTag {
    int m_bigAppVersion = 0;
    int m_smallAppVersion = 0;
    std::string m_loginIp;
    int m_loginPort = 0;
    std::string m_clientIpServerIp;
    std::string m_clientIpServerPort;
    int m_appCurrentVersion = 0;
    std::string m_appUpdateUrl;
    int m_size = 0;
    std::vector<VersionPatch> m_patches;
    std::vector<VersionPatch> m_bases;
    std::vector<std::string> m_legalClientIps;
    std::vector<std::string> m_legalClientUsers;
    std::vector<std::string> m_legalClientMachines;
};

// The remote resource version file.
struct ResourceVersionInfo {
    std::string m_patchFilePos;
    std::string m_patchFilePath;
    std::vector<VersionPatch> m_bases;    // sorted
    std::vector<VersionPatch> m_patches;  // sorted
    ExecutableInfo m_latestApp;
    LoginSeverInfo m_loginServer;
    int m_netProtocolVersion = 0;
    TestTag m_test;
    std::string m_gameNoticeTitle;
    std::string m_gameNoticeMessage;
    std::vector<std::string> m_notices;
};

enum UnpackState {
    UNPACK_NO = 0,
    UNPACK_INVALID_ARGS = 1,
    UNPACK_IO_ERROR = 2,
    UNPACK_SYSTEM_ERROR = 3,
    UNPACK_INVALID_DATA = 4,
    UNPACK_MD5_ERROR = 5,
    UNPACK_RUNTIME_ERROR = 6,
};

// What unpackResPkg reports.
class UnpackReporter {
public:
    virtual ~UnpackReporter() = default;
    // An error: "UnpackReporter error: <state>[,<text>]" as a trace line.
    virtual void curState(UnpackState state, const char* format, ...) QV_PRINTF_LIKE(3, 4);
    // One file unpacked; the position is the bundle offset after its data.
    virtual void curProgress(const char* fileName, int fileBytes, int bundlePosition, int bundleSize);
    static std::string formatError(UnpackState state);
};

// Traces "[ %03d / 100 ] unpack %s succeeded" per file.
class _UnpackReporter : public UnpackReporter {
public:
    void curProgress(const char* fileName, int fileBytes, int bundlePosition, int bundleSize) override;
};

bool loadResourceVersionInfoFromXML(const char* path, ResourceVersionInfo* info, bool withTest);
bool getResVersionFromXML(const char* path, LocalResVersionInfo* info);
bool getAppVersionFromXML(const char* path, int* version);
// Sets the texts of root children (a missing one appended with addMissing),
// through a backup and a temporary file, so the file is never left broken.
bool updateToXML(const char* path, const std::map<std::string, std::string>& values, bool addMissing);
// The MD5 of a file as 32 lower-case hex digits; empty when it cannot be opened.
std::string fileDigest(const char* path);
bool shouldReadFileFromApp();
void setReadFileFromAppFlag(bool fromApp);
// An absolute path is a plain file; any other is "assets/<path>" inside the
// application package.
bool readFileAllFromApp(const char* path, std::vector<char>& data);
bool copyAppFile(const char* from, const char* to, bool overwrite);
// Unpacks a bundle below destination (one unpack at a time in the process);
// the number of files unpacked, the entries found in *fileCount. An entry
// whose folder is absolute, holds "..", lies outside subFolder (when given)
// or leads through a link, or whose name is no bare name, is invalid data
// and ends the unpacking: nothing is written outside the destination.
int unpackResPkg(const char* bundlePath, const char* destination, bool checkMD5, int* fileCount,
                 UnpackReporter* reporter, const char* subFolder = nullptr);
// Asks a running unpack to stop after its current entry; false when none runs.
bool terminateUnpacking();
// "{" and "}" of a notice text become "<" and ">".
std::string tsm(const std::string& text);

}  // namespace UpdateTool
