/*
 * Keeps the updaters' shared state and passes requests to Java through static bridge calls. The
 * status line is guarded by the progress lock and the server name by a mutex of its own; their
 * getters return copies, so no reference outlives a lock. The resource folder is built from
 * m_channelSuffix, which therefore has to be set before set_is_read_from_app runs.
 */
#include "update/updateGlobal.h"

#include <utility>

#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/util/Log.h"
#include "engine/Console.h"
#include "engine/FileUtils.h"
#include "engine/LazyInstance.h"
#include "platform/bridge/JavaBridge.h"

namespace {

constexpr const char* kActivity = "com/velqomart/quorvel/Quorvel";
constexpr const char* kC2Java = "com/velqomart/quorvel/C2Java";

}  // namespace

tthread::mutex& updateProgressLock()
{
    static tthread::mutex* lock = new tthread::mutex;  // never destroyed: detached workers may still use it
    return *lock;
}

std::string channelIdOfPlatform(int platformId)
{
    switch (platformId) {
    case 1: return "206005";
    case 2: return "206001";
    case 3: return "206004 ";
    case 4: return "206007";
    case 5: return "206008";
    case 6: return "206009";
    default: return "";
    }
}

updateGlobal* updateGlobal::getInstance() { return eng::leakedInstance<updateGlobal>(); }

// Text 1104 is fetched once, at the first getInstance() call, so the text table should be ready by
// then.
updateGlobal::updateGlobal() : m_statusText(CText::Instance()->GetText(1104)) {}

void updateGlobal::set_sdCardPath_android(std::string path)
{
    m_sdCardPath = std::move(path);
    // Takes the member, because path has been moved from.
    eng::FileUtils::getInstance()->setSdCardRoot(m_sdCardPath);
}

std::string updateGlobal::get_sdCardPath_android() const { return m_sdCardPath; }

bool updateGlobal::isScardExist_android() const { return !m_sdCardPath.empty(); }

void updateGlobal::set_is_read_from_app(bool fromApp)
{
    std::string relative;
    // Without a root scene the relative part stays empty: suffix "_a" gives "quorvel_a/".
    if (GameScene* scene = GameScene::GetScene())
        relative = scene->getGameResRelativePath();
    eng::FileUtils* files = eng::FileUtils::getInstance();
    files->setResourceDirectory("quorvel" + m_channelSuffix + "/" + relative);
    m_readFromApp = fromApp;
    files->setReadFromPackage(fromApp);
}

void updateGlobal::callSetupAPK(std::string apkPath)
{
    bridge::callStaticVoid(kActivity, "setupAPK", "(Ljava/lang/String;)V", {std::move(apkPath)});
}

bool updateGlobal::isEnableWifi()
{
    int type = 0;
    // A failed call counts as no Wi-Fi; type is compared only after the call went through.
    return bridge::callStaticInt(kActivity, "getConnectedType", "()I", type) && type == 1;
}

void updateGlobal::openWiFiSettingActivity()
{
    if (!bridge::callStaticVoid(kActivity, "openWiFiSettingActivity", "()V"))
        eng::Console::androidError(Log::kAndroidTag,
                                   "void updateGlobal::openWiFiSettingActivity() : call jni method fail!");
}

std::string updateGlobal::getimei() const
{
    std::string imei;
    if (!bridge::callStaticString(kC2Java, "getIMEI", "()Ljava/lang/String;", imei)) {
        // The path and the 152 are fixed text of the log line and do not follow this function's
        // position.
        Log::GetInstance()->error_out("CUpdateState::fisrtRun %s %d: error to get methodInfo",
                                      "jni/../../../../L/update/updateGlobal", 152);
        return std::string();
    }
    return imei;
}

void updateGlobal::setServerName(const std::string& name)
{
    std::lock_guard<std::mutex> lock(m_serverNameMutex);
    m_serverName = name;
}

std::string updateGlobal::getServerName() const
{
    std::lock_guard<std::mutex> lock(m_serverNameMutex);
    return m_serverName;
}

void updateGlobal::setStatusText(const std::string& text)
{
    tthread::lock_guard<tthread::mutex> guard(updateProgressLock());
    m_statusText = text;
}

// The text is looked up before setStatusText takes the lock. That lock is not recursive, so a
// caller must not hold it already.
void updateGlobal::setStatusTextId(int textId) { setStatusText(CText::Instance()->GetText(textId)); }

std::string updateGlobal::getStatusText() const
{
    tthread::lock_guard<tthread::mutex> guard(updateProgressLock());
    return m_statusText;
}
