#include "update/updateGlobal.h"

#include <utility>

#include "common/Log.h"
#include "platform/bridge/JavaBridge.h"

updateGlobal* updateGlobal::getInstance()
{
    static updateGlobal* instance = new updateGlobal;
    return instance;
}

void updateGlobal::set_sdCardPath_android(std::string path)
{
    // TODO: also hand the path to the engine's file utilities as their SD-card root.
    m_sdCardPath = std::move(path);
}

std::string updateGlobal::get_sdCardPath_android() const { return m_sdCardPath; }

std::string updateGlobal::getimei() const
{
    std::string imei;
    if (!bridge::callStaticString("com/velqomart/quorvel/C2Java", "getIMEI", "()Ljava/lang/String;", imei)) {
        Log::GetInstance()->error_out("CUpdateState::fisrtRun %s %d: error to get methodInfo", __FILE__, __LINE__);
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
