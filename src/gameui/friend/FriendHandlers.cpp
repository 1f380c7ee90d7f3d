// The friend module's messages: whole lists, single entries, deletions and
// remarks go to the friend model; add results, friend requests and the
// blessing answers show their tips here. An entry of no player (id 0 or
// below) or with a name longer than a player's is dropped with a log line.
#include <algorithm>
#include <vector>

#include "UI/UIMarkup.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "game/HeroAndTips.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/CFriend.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/friend/FriendCfg.h"
#include "gameui/main/CIconRemindPage.h"
#include "protocol/handlers/HandlerSupport.h"
#include "protocol/pk_friend.h"

namespace {

// Logs only the first check that fails, the id before the lengths, under the calling handler's
// name.
bool soundEntry(const char* handler, const pk::FriendInfo& entry)
{
    if (entry.playerId <= 0) {
        handlers::dropped(handler, "player id", entry.playerId);
        return false;
    }
    // Sizes are in bytes, so a name in multi-byte characters reaches the cap with fewer letters.
    // Name and remark must each fit; the larger size is the one logged.
    if (entry.name.size() > CChat::kMaxNameBytes || entry.remark.size() > CChat::kMaxNameBytes) {
        handlers::dropped(handler, "name bytes",
                          static_cast<long long>(std::max(entry.name.size(), entry.remark.size())));
        return false;
    }
    return true;
}

// The entries of a list that name a player; the others are logged and left out.
template <class List>
void keepSound(const char* handler, List& list)
{
    // Sound entries move, in order, into a second vector that is swapped into the message itself.
    // A list without any sound entry becomes empty and still goes to the model.
    std::vector<pk::FriendInfo> kept;
    kept.reserve(list.entries.size());
    for (pk::FriendInfo& entry : list.entries)
        if (soundEntry(handler, entry))
            kept.push_back(std::move(entry));
    list.entries.swap(kept);
}
}  // namespace

namespace pk {

void OnGS2U_LoadFriend(GS2U_LoadFriend* msg)
{
    // Has to run before the model call, which reads the same message object.
    keepSound("OnGS2U_LoadFriend", *msg);
    CFriend::Instance()->Msg_OnGS2U_LoadFriend(msg);
}

void OnGS2U_LoadBlack(GS2U_LoadBlack* msg)
{
    keepSound("OnGS2U_LoadBlack", *msg);
    CFriend::Instance()->Msg_OnGS2U_LoadBlack(msg);
}

void OnGS2U_LoadTemp(GS2U_LoadTemp* msg)
{
    keepSound("OnGS2U_LoadTemp", *msg);
    CFriend::Instance()->Msg_OnGS2U_LoadTemp(msg);
}

void OnGS2U_FriendInfo(GS2U_FriendInfo* msg)
{
    if (soundEntry("OnGS2U_FriendInfo", msg->entry))
        CFriend::Instance()->Msg_OnGS2U_FriendInfo(msg);
}

void OnGS2U_DeteFriendBack(GS2U_DeteFriendBack* msg)
{
    // Both ends of the range are accepted.
    if (msg->list < EFriend_Friend || msg->list > EFriend_Black) {
        handlers::dropped("OnGS2U_DeteFriendBack", "list", msg->list);
        return;
    }
    CFriend::Instance()->Msg_OnGS2U_DeleteFriendBack(msg);
}

void OnGS2U_UpdateFriendRemarks(GS2U_UpdateFriendRemarks* msg)
{
    // Only the length is checked here, so an empty remark passes.
    if (msg->remark.size() > CChat::kMaxNameBytes) {
        handlers::dropped("OnGS2U_UpdateFriendRemarks", "remark bytes", static_cast<long long>(msg->remark.size()));
        return;
    }
    CFriend::Instance()->Msg_OnGS2U_UpdateFriendRemarks(msg);
}

void OnGS2U_FriendTips(GS2U_FriendTips* msg)
{
    const int code = msg->result;
    // The same code maps to different numbers per list: -4 gives 411 for friends but 410 for the
    // black list, and -2 is mapped for friends alone. An answer about another list shows nothing.
    if (msg->list == EFriend_Friend)
        game::showCodeTip("OnGS2U_FriendTips", {{-5, 400}, {-4, 411}, {-2, 401}, {-1, 404}}, code);
    else if (msg->list == EFriend_Black)
        game::showCodeTip("OnGS2U_FriendTips", {{-5, 400}, {-4, 410}, {-1, 416}}, code);
}

void OnGS2U_AddAcceptResult(GS2U_AddAcceptResult* msg)
{
    if (msg->playerId <= 0) {
        handlers::dropped("OnGS2U_AddAcceptResult", "player id", msg->playerId);
        return;
    }
    if (msg->name.size() > CChat::kMaxNameBytes) {
        handlers::dropped("OnGS2U_AddAcceptResult", "name bytes", static_cast<long long>(msg->name.size()));
        return;
    }
    // The handler keeps no pointer to this object and never deletes it; after the call only the
    // remind page can hold it.
    auto* asker = new IconUserFriend();
    asker->id = msg->playerId;
    asker->name = msg->name;
    CIconRemindPage::instance()->addIcon(Icon_Friend, asker);
}

void OnU2GS_StartFriendBlessError(U2GS_StartFriendBlessError* msg)
{
    const int code = msg->result;
    // Codes 1 to 5 map to texts 948 to 952, so code 3 shows 950. Code 6 needs its own branch: the
    // sum would give 953, the success text used below, and its text 956 also takes the level.
    // Other codes stay silent.
    if (code >= 1 && code <= 5) {
        game::showTextTip(947 + code);
    } else if (code == 6) {
        if (const FriendCfg* cfg = FriendCfg::Instance())
            game::showTip(checkedFormat(text(956).c_str(), cfg->getFriendBlessLevel()));
    }
}

void OnU2GS_StartFriendBlessSucc(U2GS_StartFriendBlessSucc* msg)
{
    // The tip needs the name from the friend list, so a player no longer on it gets no tip.
    const Friend_Info* entry = CFriend::Instance()->GetFriendInfo(msg->playerId, EFriend_Friend);
    if (!entry)
        return;
    char tip[256];
    // The name is escaped so that markup characters in it are shown as text and do not format the
    // tip.
    checkedFormatTo(tip, sizeof tip, text(953).c_str(), MarkupEscape(entry->name), int(msg->value));
    game::showTip(tip);
}

void OnU2GS_FriendBlessCnt(U2GS_FriendBlessCnt* msg)
{
    CFriendUI::instance();
    CFriend::Instance()->setBlessCnt(msg->count);
}

void OnGS2U_Net_Message(GS2U_Net_Message*) {}

}  // namespace pk
