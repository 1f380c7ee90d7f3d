/*
 * Keeps the arena's champions by statue NPC and decides which head picture each one shows. The
 * answer to requestTopFiveData rebuilds the map, then updateUI stores the received pictures on
 * disk and picks either the custom file or a built-in head. Clicking a statue runs updateUI again
 * before the window shows. The getters only read what these steps left in the map.
 */
#include "gameui/servicefight/ServiceFightInfo.h"

#include <cstdio>
#include <filesystem>

#include "UI/CWaitingUI.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "gameui/playerinfo/HeadPicture.h"
#include "gameui/playerinfo/PlayerPersonalInfoBase.h"
#include "gameui/top/AbsentScreen.h"
#include "protocol/pk_player_rankings.h"

namespace {

// The file of a head picture in the folder.
std::string headPath(const std::string& folder, const std::string& name)
{
    // Adds the slash only where it is needed: "pics" and "pics/" both give "pics/name", and an
    // empty folder gives the bare name.
    return (folder.empty() || folder.back() == '/' ? folder : folder + "/") + name;
}

}  // namespace

ServiceFightInfo* ServiceFightInfo::instance() { return initOnce(Singleton<ServiceFightInfo>::instance()); }

void ServiceFightInfo::init() { m_bInit = true; }

void ServiceFightInfo::uninit()
{
    m_kings.clear();
    m_shownNpc = 0;
}

// The overall champion is tested first, so a record with overall 1 and job 2 goes to 178 and not
// to 177. The jobs do not map in sequence: job 3 stands on 174, before job 0 on 175.
int ServiceFightInfo::statueNpcOf(const pk::sculptureTopFive& record)
{
    if (record.overall == 1)
        return 178;
    switch (record.job) {
    case 0: return 175;
    case 1: return 176;
    case 2: return 177;
    case 3: return 174;
    default: return 0;
    }
}

void ServiceFightInfo::requestTopFiveData()
{
    pk::U2GS_getSculptureTopFive request{};
    request.Send();
}

bool ServiceFightInfo::isServiceFightInfoNPC(int npc)
{
    if (npc < kFirstStatueNpc || npc > kLastStatueNpc)
        return false;
    const auto it = m_kings.find(npc);
    // A champion without a name counts as none, and m_shownNpc keeps its earlier value.
    if (it == m_kings.end() || it->second.record.name.empty())
        return false;
    m_shownNpc = npc;
    logAbsentScreen("ServiceFightInfo");
    updateUI();
    return true;
}

void ServiceFightInfo::OnGS2U_sculptureTopFive(pk::GS2U_sculptureTopFive* msg)
{
    if (!msg)
        return;
    m_kings.clear();
    for (const pk::sculptureTopFive& entry : msg->statues) {
        const int npc = statueNpcOf(entry);
        if (npc == 0)
            continue;
        // If two entries lead to the same statue, the later one overwrites the earlier.
        Champion& king = m_kings[npc];
        king.record = entry;
        // A null pointer or a size of zero or less becomes size 0; a negative size cast to
        // std::size_t would otherwise ask for a huge copy.
        const std::int32_t size = entry.headData.data && entry.headData.size > 0 ? entry.headData.size : 0;
        king.headBytes.assign(entry.headData.data ? entry.headData.data : "", std::size_t(size));
        king.record.headData.size = size;
        // The record must point at the champion's own bytes, and only after they are assigned. Map
        // entries do not move when others are added, so the pointer holds until the map is cleared
        // or the entry is overwritten.
        king.record.headData.data = king.headBytes.data();
    }
    CWaitingUI::instance()->Close();
    updateUI();
}

void ServiceFightInfo::updateUI()
{
    const std::string folder = PlayerPersonalInfoBase::getInstance()->initPicDir(1);
    for (auto& [npc, king] : m_kings) {
        const std::string& name = king.record.head;
        // Stored before the check below, so a picture written just now is chosen in the same pass.
        storeHeadPicture(folder, name, king.headBytes);
        std::error_code error;
        // The name is tested before a path is built from it. The error_code overload makes a
        // failed lookup count as no file instead of throwing.
        const bool custom = !folder.empty() && isHeadPictureName(name) &&
                            std::filesystem::is_regular_file(headPath(folder, name), error);
        king.headPicture = custom ? headPath(folder, name) : builtInHead(king.record.job, king.record.sex);
    }
}

pk::sculptureTopFive ServiceFightInfo::getServiceFightKingsName(int npcId) const
{
    if (npcId < kFirstStatueNpc || npcId > kLastStatueNpc)
        return {};
    const auto it = m_kings.find(npcId);
    return it == m_kings.end() ? pk::sculptureTopFive{} : it->second.record;
}

std::string ServiceFightInfo::getHeadPicture(int npcId) const
{
    const auto it = m_kings.find(npcId);
    return it == m_kings.end() ? std::string() : it->second.headPicture;
}

bool ServiceFightInfo::isHeadPictureName(const std::string& name)
{
    // The form of an MD5 digest in hex, which storeHeadPicture compares with the file. It also
    // rules out slashes and dots, so the name cannot lead out of the folder.
    return name.size() == 32 && name.find_first_not_of("0123456789abcdef") == std::string::npos;
}

std::string ServiceFightInfo::builtInHead(int job, int sex)
{
    char path[48];
    // Two pictures per job: job 1 gives p3.png for sex 0 and p4.png for any other sex.
    std::snprintf(path, sizeof path, "Head/PlayerHead/p%d.png", job * 2 + (sex == 0 ? 1 : 2));
    return path;
}

bool ServiceFightInfo::storeHeadPicture(const std::string& folder, const std::string& name, const std::string& bytes)
{
    std::error_code error;
    if (folder.empty() || bytes.empty() || !isHeadPictureName(name) || !std::filesystem::is_directory(folder, error))
        return false;
    const std::string path = headPath(folder, name);
    // The name is the digest of the expected content, so a file that matches it is current and is
    // not written again.
    if (std::filesystem::is_regular_file(path, error) && FileToMD5(path) == name)
        return false;
    return headpic::storePicture(folder, name, bytes.data(), bytes.size());
}
