/*
 * Sends two reports, one to the login server and one to the game server, that share a platform
 * gate and a device lookup. Both senders return early unless isNeedSyncMachineInfo accepts the
 * platform, then take the device data from getMachineInfo and turn the platform id into its flag.
 * The login report also keeps a process-wide sent mark.
 */
#include "Statistics/OnRoleSelected.h"

#include "app/GameScene.h"
#include "protocol/pk_login.h"
#include "protocol/pk_player_world.h"
#include "update/updateGlobal.h"

namespace {

// Set whenever the login-server report is sent.
bool s_machineInfoSent = false;

}  // namespace

int getVrelPlatformFlag(int platformId)
{
    switch (platformId) {
    case 1641:
    case 1811:
    case 1881: return 1001;
    case 1751: return 2101;
    case 1752: return 2102;
    default: return 0;
    }
}

void getMachineInfo(std::string& info, short& platformId)
{
    updateGlobal* global = updateGlobal::getInstance();
    info = global->m_macAddress;
    if (info.empty())
        info = global->getimei();
    platformId = static_cast<short>(global->m_platformId);
}

// Accepts the same ids that getVrelPlatformFlag maps; an id added only here would report flag 0.
bool isNeedSyncMachineInfo()
{
    switch (updateGlobal::getInstance()->m_platformId) {
    case 1641:
    case 1751:
    case 1752:
    case 1811:
    case 1881: return true;
    default: return false;
    }
}

void OnConfigUpdated(const char* loginAddress, int loginPort)
{
    if (!loginAddress || !isNeedSyncMachineInfo())
        return;
    // After a first report, ("", 0) is dropped, while a call with an address or a nonzero port
    // sends again.
    if (loginAddress[0] == '\0' && loginPort == 0 && s_machineInfoSent)
        return;
    s_machineInfoSent = true;
    pk::U2LS_Drovask_Norbeth report;
    report.appOpenTime = g_appOpenTimestamp;
    short platformId = 0;
    getMachineInfo(report.deviceId, platformId);
    report.platformFlag = static_cast<std::int16_t>(getVrelPlatformFlag(platformId));
    report.Send();
}

void OnRoleSelected(long long roleId, bool created)
{
    if (!isNeedSyncMachineInfo())
        return;
    std::string info;
    short platformId = 0;
    getMachineInfo(info, platformId);
    pk::U2GS_VNsFrom report;
    report.selected = created ? 0 : 1;
    report.platformFlag = getVrelPlatformFlag(platformId);
    report.playerId = roleId;
    report.Send();
}
