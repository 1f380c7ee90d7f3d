/*
 * Connects the game to the platform bridge: it requests friend lists, turns the text that comes
 * back into records, and forwards messages, invitations, pictures and logout. Answer text is cut
 * into records, read into key/value pairs and copied into SPelmoFriendInfo objects, then handed to
 * the stored callback. The object owns these records, and a new answer deletes the old ones, so
 * callers should keep ids and not pointers. Logout takes two steps: the platform's notice sets a
 * flag, and update() acts on it in a later frame.
 */
#include "PelmoFriend/CPeLmoSDK.h"

#include <cstdint>
#include <ctime>

#include "PelmoFriend/CRemoteResource.h"
#include "PelmoFriend/PeLmoSDK_android.h"
#include "UI/CWaitingUI.h"
#include "app/GameScene.h"
#include "common/util/Singleton.h"
#include "engine/FileUtils.h"
#include "engine/TextureCache.h"
#include "update/updateGlobal.h"

namespace pelmo {

// Takes the text between each "{" and the next "}", braces included, so "[{a},{b}]" gives "{a}"
// and "{b}". Records must not be nested, and a last one without its closing brace is dropped.
std::vector<std::string> cutRecords(const std::string& text)
{
    std::vector<std::string> records;
    size_t open = text.find('{');
    while (open != std::string::npos) {
        // A "}" before the first "{" closes nothing: each close is searched from its open.
        const size_t close = text.find('}', open);
        if (close == std::string::npos)
            break;
        records.push_back(text.substr(open, close - open + 1));
        open = text.find('{', close);
    }
    return records;
}

// Strips braces, quotes, line feeds, spaces and backslashes, then splits at commas.
// {"user_id":"12","k":"a:b"} becomes user_id:12,k:a:b and yields user_id = 12 and k = a:b, since
// only the first colon separates.
std::map<std::string, std::string> readFlatRecord(const std::string& record)
{
    std::string flat;
    flat.reserve(record.size());
    for (const char c : record)
        if (c != '{' && c != '}' && c != '"' && c != '\n' && c != ' ' && c != '\\')
            flat.push_back(c);
    std::map<std::string, std::string> keys;
    size_t start = 0;
    while (start < flat.size()) {
        size_t end = flat.find(',', start);
        if (end == std::string::npos)
            end = flat.size();
        const std::string part = flat.substr(start, end - start);
        const size_t colon = part.find(':');
        // Parts without a colon are ignored, and emplace keeps the first value when a key occurs
        // twice.
        if (colon != std::string::npos)
            keys.emplace(part.substr(0, colon), part.substr(colon + 1));
        // After the last part this passes the end of the text, which ends the loop.
        start = end + 1;
    }
    return keys;
}

// Writes all seven fields, using an empty string for a missing key, so refilling an existing
// record leaves nothing from the previous account.
void fillFriendInfo(SPelmoFriendInfo& info, const std::map<std::string, std::string>& keys)
{
    auto value = [&keys](const char* key) {
        auto it = keys.find(key);
        return it == keys.end() ? std::string() : it->second;
    };
    info.supported_device = value("supported_device");
    info.friend_nickname = value("friend_nickname");
    info.hashed_talk_user_id = value("hashed_talk_user_id");
    info.user_id = value("user_id");
    info.message_blocked = value("message_blocked");
    info.nickname = value("nickname");
    info.profile_image_url = value("profile_image_url");
}

}  // namespace pelmo

bool isPelmoEdition() { return updateGlobal::getInstance()->m_platformId == 1651; }

namespace {

// The default time source, in seconds; getFriendList() also falls back to it when m_clock is
// empty.
int64_t systemClock() { return static_cast<int64_t>(std::time(nullptr)); }

}  // namespace

CPeLmoSDK* CPeLmoSDK::instance() { return &Singleton<CPeLmoSDK>::instance(); }

// The own record exists from the start and is not touched by reset(), so the login data survives a
// new friend list.
CPeLmoSDK::CPeLmoSDK() : m_self(new SPelmoFriendInfo), m_clock(systemClock) {}

CPeLmoSDK::~CPeLmoSDK()
{
    reset();
    delete m_self;
}

// Clears the remembered account and time, so the kept lists no longer count as fresh by the system
// clock.
void CPeLmoSDK::resetThrottle()
{
    m_lastRequestUser.clear();
    m_lastRequestTime = 0;
}

// Answers from the kept lists or asks the platform. In the first case the callback runs before
// this returns, so callers must have their state ready.
void CPeLmoSDK::getFriendList(FriendListCallback callback, bool useCache)
{
    m_friendCallback = callback;
    const int64_t now = m_clock ? m_clock() : systemClock();
    // The kept lists serve only the account they were requested for, and a request exactly
    // kFriendListCacheSeconds old still counts as fresh.
    if (useCache && now - m_lastRequestTime <= kFriendListCacheSeconds && m_self->user_id == m_lastRequestUser) {
        if (m_friendCallback)
            m_friendCallback(m_installed, m_uninstalled);
        return;
    }
    m_lastRequestUser = m_self->user_id;
    // The period runs from the request, not from the answer.
    m_lastRequestTime = now;
    if (isPelmoEdition())
        PeLmoSDK_android::getInstance()->getFriendsList();
}

void CPeLmoSDK::onGetFriends(const std::string& installedText, const std::string& notInstalledText)
{
    onGetFriendList(pelmo::cutRecords(installedText), pelmo::cutRecords(notInstalledText));
}

// Replaces both lists and calls the callback once they are complete. All record pointers handed
// out earlier are invalid after the reset().
void CPeLmoSDK::onGetFriendList(const std::vector<std::string>& installed, const std::vector<std::string>& notInstalled)
{
    reset();
    for (const std::string& record : installed) {
        auto* info = new SPelmoFriendInfo;
        pelmo::fillFriendInfo(*info, pelmo::readFlatRecord(record));
        m_installed.push_back(info);
        // For a repeated user_id the index keeps the first record; the later one is still in the
        // list, which owns it.
        m_installedById.emplace(info->user_id, info);
    }
    for (const std::string& record : notInstalled) {
        auto* info = new SPelmoFriendInfo;
        pelmo::fillFriendInfo(*info, pelmo::readFlatRecord(record));
        m_uninstalled.push_back(info);
    }
    if (m_friendCallback)
        m_friendCallback(m_installed, m_uninstalled);
}

// Knows only friends who have the game; the others are not indexed. The pointer is valid until the
// next reset().
SPelmoFriendInfo* CPeLmoSDK::getInsFriendByID(const std::string& userId) const
{
    auto it = m_installedById.find(userId);
    return it == m_installedById.end() ? nullptr : it->second;
}

// The index shares its pointers with m_installed, so the records are deleted through the two lists
// only.
void CPeLmoSDK::reset()
{
    m_installedById.clear();
    for (SPelmoFriendInfo* info : m_installed)
        delete info;
    for (SPelmoFriendInfo* info : m_uninstalled)
        delete info;
    m_installed.clear();
    m_uninstalled.clear();
}

void CPeLmoSDK::onLoginSuccess(const std::string& selfText)
{
    pelmo::fillFriendInfo(*m_self, pelmo::readFlatRecord(selfText));
    // The scene's account name is what CFriendMainPeLmoUI::ownAccountId() later turns into a
    // number.
    if (GameScene* scene = GameScene::GetScene())
        scene->setAccountName(m_self->user_id);
    CWaitingUI::instance()->Open();
}

void CPeLmoSDK::logout()
{
    // Cleared before the call: done afterwards, it could erase a notice that arrives while the
    // bridge is still running.
    m_logoutState = 0;
    PeLmoSDK_android::getInstance()->logout();
}

void CPeLmoSDK::unregiste() { PeLmoSDK_android::getInstance()->unregister(); }

namespace {

// Runs later from the main loop, so it fetches the scene again and does nothing if there is none.
void changeToLogin(int state)
{
    if (GameScene* scene = GameScene::GetScene())
        scene->ChangeState(static_cast<GAME_STATE>(state));
}

}  // namespace

void CPeLmoSDK::onLogout()
{
    CWaitingUI::instance()->Close();
    // The switch runs from the main loop after the state's update: the
    // in-game state calls this from its own OnUpdate.
    if (GameScene* scene = GameScene::GetScene())
        scene->addMainCallBack(changeToLogin, GAME_STATE_LOGIN);
}

// Only sets the flag; the waiting window and the scene are left to update().
void CPeLmoSDK::onLogout_Android() { m_logoutState = 1; }

void CPeLmoSDK::update()
{
    if (m_logoutState != 1)
        return;
    // Cleared first, so one notice leads to one logout.
    m_logoutState = 0;
    onLogout();
}

void CPeLmoSDK::sendMsg(const SPelmoFriendInfo& info, const std::string& text)
{
    PeLmoSDK_android::getInstance()->sendMsg(info.user_id, text);
}

void CPeLmoSDK::postStory(const SPelmoFriendInfo& info, const std::string& text)
{
    if (isPelmoEdition())
        PeLmoSDK_android::getInstance()->postStory(info.user_id, text);
}

void CPeLmoSDK::inviteFriend(const SPelmoFriendInfo& info)
{
    if (isPelmoEdition())
        PeLmoSDK_android::getInstance()->inviteOutAppFriend(info.user_id);
}

void CPeLmoSDK::onSendMsgResp(const std::string& userId, int result, int kind)
{
    on_send_pelmo_msg_resp(userId.c_str(), result, kind);
}

// Kind 1 marks the answer as an invitation, which makes the friend window report a successful one
// to the game server.
void CPeLmoSDK::onInvitedResp(const std::string& userId, int result) { onSendMsgResp(userId, result, 1); }

// Calls back at once for an empty address or a picture already loaded, otherwise starts a
// download. The callback can therefore run before this returns.
void CPeLmoSDK::requestImage(const char* url, ImageCallback callback)
{
    m_imageCallback = callback;
    if (url == nullptr || *url == '\0') {
        // A null address reaches the callback as an empty string.
        if (m_imageCallback)
            m_imageCallback(url ? url : "");
        return;
    }
    // The texture cache is asked by full path, so the name is resolved before the lookup.
    const std::string key = eng::FileUtils::getInstance()->fullPathForFilename(url);
    if (eng::TextureCache::getInstance()->textureForKey(key)) {
        if (m_imageCallback)
            m_imageCallback(url);
        return;
    }
    CRemoteResource::instance()->requestRemoteImage(url, callback);
}
