// pelmoshot: starts the game as the desktop host does with the Pelmo
// edition's platform id (1651), enters the sample world, lets the platform
// kit report the login and the friend lists (stand-in answers of the host's
// Java part), opens the platform friend window as the HUD's friend entry does
// on that edition and feeds it the game server's roles answer; the frame is
// kept as a PNG; then, when named, the invitation page and the fight ranking.
//
//   pelmoshot --resources DIR --sdcard DIR PELMO.png [INVITE.png [RANKING.png]]
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "PelmoFriend/CPeLmoSDK.h"
#include "PelmoFriend/CPelmoFriendPages.h"
#include "PelmoFriend/PeLmoSDK_android.h"
#include "UI/UIManager.h"
#include "game/actor/CHero.h"
#include "host/EngineDriver.h"
#include "host/HostJava.h"
#include "platform/bridge/JavaBridge.h"
#include "protocol/pk_player_pelmo.h"
#include "tools/worldplay/ShotFrames.h"
#include "tools/worldplay/WorldPlay.h"
#include "update/updateGlobal.h"

namespace fs = std::filesystem;

namespace {

using shotframes::frames;

constexpr const char* kInstalled = R"([{"user_id":"1002","nickname":"Mira","profile_image_url":""},)"
                                   R"({"user_id":"1003","friend_nickname":"Jun"}])";
constexpr const char* kNotInstalled = R"([{"user_id":"2001","nickname":"Hana"},{"user_id":"2002","nickname":"Taeo"}])";

}  // namespace

int main(int argc, char** argv)
{
    std::string resources, sdcard, shot;
    std::vector<std::string> pageShots;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--resources" && i + 1 < argc)
            resources = argv[++i];
        else if (a == "--sdcard" && i + 1 < argc)
            sdcard = argv[++i];
        else if (!a.empty() && a[0] != '-' && shot.empty())
            shot = a;
        else if (!a.empty() && a[0] != '-' && pageShots.size() < 2)
            pageShots.push_back(a);
        else {
            std::fprintf(stderr,
                         "usage: pelmoshot --resources DIR --sdcard DIR PELMO.png [INVITE.png [RANKING.png]]\n");
            return 2;
        }
    }
    if (resources.empty() || sdcard.empty() || shot.empty()) {
        std::fprintf(stderr, "usage: pelmoshot --resources DIR --sdcard DIR PELMO.png\n");
        return 2;
    }
    std::error_code ec;
    fs::create_directories(host::EngineDriver::writableFolder(sdcard), ec);
    host::HostJava java(
        host::HostJavaSettings{1651, "02:00:00:00:00:01", sdcard + "/dump", "pelmoshot", "", "", "", ""});
    java.install();
    // The platform kit: the friend-list request is answered as the kit would.
    bridge::registerHandler(PeLmoSDK_android::kJavaClass, "getFriendsList", "()V", [](const auto&) {
        PeLmoSDK_android::getInstance()->setFriend(kInstalled, kNotInstalled);
        return bridge::Value{};
    });
    host::EngineDriver engine;
    if (!engine.start(1280, 720, sdcard, resources)) {
        std::fprintf(stderr, "pelmoshot: the game did not start\n");
        return 1;
    }
    updateGlobal::getInstance()->m_platformId = 1651;
    frames(engine, 5);
    worldplay::loadStartupResources();
    worldplay::HeroRecord record;
    CHero* hero = worldplay::enterAsHero(record);
    if (!hero) {
        std::fprintf(stderr, "pelmoshot: the world did not load from %s\n", resources.c_str());
        return 1;
    }
    worldplay::changeMap(1, 560, 400);
    CPeLmoSDK::instance()->onLoginSuccess(R"({"user_id":"1001","nickname":"Me"})");
    frames(engine, 60);

    CFriendMainPeLmoUI* window = CFriendMainPeLmoUI::instance();
    window->open();
    pk::GS2U_PelmoRspGamesRolesInfo roles;
    auto role = [&](int64_t account, int64_t id, const char* name, int level, int job, int fight, int state) {
        pk::PelmoGameRoleInfo r{};
        r.userId = account;
        r.playerId = id;
        r.name = name;
        r.level = static_cast<int8_t>(level);
        r.job = static_cast<int8_t>(job);
        r.fightingCapacity = fight;
        r.giftState = state;
        roles.roles.push_back(r);
    };
    // The player's own current character, as the hero it is.
    role(1001, hero->getActorID(), hero->GetName().c_str(), hero->getLevel(), hero->getCamp(), 5200, 0);
    role(1002, hero->getActorID() + 7, "Mira", 31, 2, 8800, 0);
    role(1002, hero->getActorID() + 8, "MiraAlt", 12, 3, 1900, 0);
    role(1003, hero->getActorID() + 9, "Junko", 44, 1, 12000, 1);
    pk::OnGS2U_PelmoRspGamesRolesInfo(&roles);
    pk::GS2U_tSendGiftList sent;
    sent.playerIds = {hero->getActorID() + 8};
    pk::OnGS2U_tSendGiftList(&sent);
    if (!window->isShown() || !shotframes::settle(engine, "Friend_Main_PeLmo.ui", "CloseButton1") ||
        !window->installedPage() || window->installedPage()->rows().size() != 4) {
        std::fprintf(stderr, "pelmoshot: the friend window did not show the four roles\n");
        return 1;
    }
    if (!engine.saveScreenshot(shot)) {
        std::fprintf(stderr, "pelmoshot: cannot write %s\n", shot.c_str());
        return 1;
    }
    std::fprintf(stderr, "pelmoshot: %s (%zu rows)\n", shot.c_str(), window->installedPage()->rows().size());
    // The invitation page (its tiers, one invitation recorded) and the ranking.
    pk::GS2U_MyPelmoFriendInvitedInfo invited;
    invited.unused1 = 2;
    invited.invited.push_back(pk::U2GS_PLInvitedInfo{2001, 0});
    pk::OnGS2U_MyPelmoFriendInvitedInfo(&invited);
    const int pages[] = {1, 3};
    for (size_t i = 0; i < pageShots.size(); ++i) {
        window->setPage(pages[i]);
        frames(engine, 60);
        if (!engine.saveScreenshot(pageShots[i])) {
            std::fprintf(stderr, "pelmoshot: cannot write %s\n", pageShots[i].c_str());
            return 1;
        }
        std::fprintf(stderr, "pelmoshot: %s (page %d)\n", pageShots[i].c_str(), pages[i]);
    }
    return 0;
}
