/*
 * Keeps three lists of entries, fed by server messages, and sends the requests that ask for
 * changes. For the friend and black lists AddFriend() and DelFriend() only send; the list changes
 * when the answer reaches a Msg_ handler, which then has CFriendUI redraw. The temporary list can
 * also be edited locally, without a request. The lists own their entries through raw pointers, so
 * whoever takes an entry out must delete it, and a pointer from GetFriendInfo() is good only until
 * then.
 */
#include "gameui/friend/CFriend.h"

#include <cmath>
#include <ctime>

#include "PelmoFriend/CFriendMainPeLmoUI.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "gameui/chat/CChat.h"
#include "gameui/friend/CFriendUI.h"
#include "gameui/friend/FriendCfg.h"
#include "gameui/playerinfo/CPlayerInfoUI.h"
#include "protocol/pk_friend.h"

namespace {

CFriend::Clock g_clock = nullptr;

int64_t nowSeconds() { return g_clock ? g_clock() : int64_t(std::time(nullptr)); }

// A text of the text table (or a format of ours) filled with a peer's name,
// escaped, into 256 bytes.
std::string withName(const std::string& format, const std::string& name)
{
    char out[256];
    checkedFormatTo(out, sizeof out, format.c_str(), MarkupEscape(name));
    return out;
}

// A linear search that gives the first match, or null when the id is not in the list.
Friend_Info* findIn(FriendList& list, int64_t id)
{
    for (Friend_Info* entry : list)
        if (entry->id == id)
            return entry;
    return nullptr;
}

void sortList(FriendList& list) { list.sort(oderFriendList); }

void redraw(int type) { CFriendUI::instance()->UpdateData(EFriend_Type(type)); }

}  // namespace

// The comparison must stay strict: with >= two equal entries would each come before the other,
// which list::sort does not allow. Equal values keep their order, so 50, 80, 50 becomes 80, 50, 50
// with the two 50s as they were.
bool oderFriendList(const Friend_Info* a, const Friend_Info* b) { return a->friendValue > b->friendValue; }

CFriend* CFriend::Instance() { return &Singleton<CFriend>::instance(); }

void CFriend::setClock(Clock clock) { g_clock = clock; }

CFriend::~CFriend() { unInit(); }

FriendList& CFriend::GetVecData(EFriend_Type type)
{
    switch (type) {
    case EFriend_Friend: return friendList;
    case EFriend_Temp: return tempList;
    // Any type other than friend or temporary ends here, EFriend_None included, so a caller that
    // must tell them apart checks the type first.
    default: return blackList;
    }
}

Friend_Info* CFriend::GetFriendInfo(int64_t id, EFriend_Type type) { return findIn(GetVecData(type), id); }

// The hero's own id counts as listed, here and in IsBlack(). heroId comes from
// Msg_OnGS2U_LoadFriend(), so until that message the hero is not recognised.
bool CFriend::IsFriend(int64_t id) { return id == heroId || findIn(friendList, id) != nullptr; }

bool CFriend::IsBlack(int64_t id) { return id == heroId || findIn(blackList, id) != nullptr; }

bool CFriend::isOnline(int64_t id)
{
    if (id == heroId)
        return true;
    // The lists may hold separate entries for the same player; the first one found decides, in the
    // order friend, black, temporary.
    for (FriendList* list : {&friendList, &blackList, &tempList})
        if (const Friend_Info* entry = findIn(*list, id))
            return entry->online;
    return false;
}

bool CFriend::IsInit(EFriend_Type type) const
{
    switch (type) {
    case EFriend_Friend: return friendLoaded;
    case EFriend_Temp: return tempLoaded;
    case EFriend_Black: return blackLoaded;
    default: return true;
    }
}

// Stars are the number of thresholds reached; percent is the share of the next threshold. A null
// argument or a missing table leaves both outputs untouched, so the caller sets them beforehand.
void CFriend::getStarAndPercent(const Friend_Info* entry, int* star, float* percent) const
{
    if (!entry || !star || !percent)
        return;
    const FriendCfg* cfg = FriendCfg::Instance();
    const FriendBlessCfg* table = cfg ? cfg->getFriendBlessCfg() : nullptr;
    if (!table)
        return;
    const int max1 = std::abs(table->friendValueMax1);
    const int max2 = std::abs(table->friendValueMax2);
    const int max3 = std::abs(table->friendValueMax3);
    const int max4 = std::abs(table->friendValueMax4);
    const int v = entry->friendValue;
    // A threshold of 0 gives a share of 0, never a division by zero.
    auto share = [v](int of) { return of == 0 ? 0.f : float(v) / float(of); };
    // Tested from the highest threshold down, which relies on the four rising. With 100, 200, 400
    // and 800, a value of 300 gives 2 stars and 300 / 400 = 0.75. The share counts from zero and
    // not from the last star, so a value of exactly 200 already gives 0.5.
    if (v >= max4) {
        *star = 4;
        *percent = 1.f;
    } else if (v >= max3) {
        *star = 3;
        *percent = share(max4);
    } else if (v >= max2) {
        *star = 2;
        *percent = share(max3);
    } else if (v >= max1) {
        *star = 1;
        *percent = share(max2);
    } else {
        *star = 0;
        *percent = share(max1);
    }
}

// ---- requests ------------------------------------------------------------------------------

void CFriend::AddFriend(int64_t id, std::string name, EFriend_Type type)
{
    // Either an id or a name is enough; a typed name comes with no id.
    if (id <= 0 && name.empty())
        return;
    // Temporary entries are not requested from the server here; AddTempFriend() makes them
    // locally.
    if (type == EFriend_Temp)
        return;
    const CPlayer* h = game::heroPlayer();
    // An id of 0 (a name typed in) is never the hero's.
    const bool self = (id > 0 && (id == heroId || (h && id == h->getActorID()))) || (h && name == h->GetName());
    if (self) {
        game::showTextTip(411);
        return;
    }
    pk::U2GS_AddFriend add;
    add.playerId = id;
    add.name = std::move(name);
    add.list = int8_t(type);
    add.Send();
}

// A temporary entry is removed here at once, with no message and no redraw. For the other two
// lists only a request goes out, and the entry stays until Msg_OnGS2U_DeleteFriendBack() removes
// it.
void CFriend::DelFriend(int64_t id, EFriend_Type type)
{
    if (id <= 0 || type <= EFriend_None || type > EFriend_Black)
        return;
    if (type == EFriend_Temp) {
        for (auto it = tempList.begin(); it != tempList.end(); ++it) {
            if ((*it)->id == id) {
                // The list holds plain pointers, so erase() alone would leak the entry. The return
                // matters too, as the iterator is dead after the erase.
                delete *it;
                tempList.erase(it);
                return;
            }
        }
        return;
    }
    pk::U2GS_DeleteFriend del{};
    del.playerId = id;
    del.list = int8_t(type);
    del.Send();
}

void CFriend::SendQuery(EFriend_Type type)
{
    // Each list has its own time of the last query, so asking for one does not hold back another.
    int32_t* last = type == EFriend_Friend  ? &lastFriendQueryTime
                    : type == EFriend_Black ? &lastBlackQueryTime
                    : type == EFriend_Temp  ? &lastTempQueryTime
                                            : nullptr;
    if (!last)
        return;
    const int64_t now = nowSeconds();
    // A time of 0 means not asked yet. Otherwise a list is asked for again only after more than 30
    // seconds: after a query at 1000, a call at 1030 is dropped and one at 1031 is sent.
    if (*last >= 1 && now - *last <= 30)
        return;
    const CPlayer* h = game::heroPlayer();
    const int64_t id = h ? h->getActorID() : 0;
    if (type == EFriend_Friend) {
        pk::U2GS_QueryFriend q{};
        q.heroId = id;
        q.Send();
    } else if (type == EFriend_Black) {
        pk::U2GS_QueryBlack q{};
        q.heroId = id;
        q.Send();
    } else {
        pk::U2GS_QueryTemp q{};
        q.heroId = id;
        q.Send();
    }
    *last = int32_t(now);
}

void CFriend::AddTempFriend(int64_t id, std::string name, int8_t sex, int level, int8_t spareByte, int camp)
{
    if (id <= 0 && name.empty())
        return;
    // A known id is refreshed in place, so adding the same player again makes no second entry and
    // keeps the remark.
    Friend_Info* entry = findIn(tempList, id);
    if (!entry) {
        entry = new Friend_Info();
        tempList.push_back(entry);
    }
    entry->id = id;
    entry->name = std::move(name);
    entry->sex = sex;
    entry->spareByte = spareByte;
    entry->camp = camp;
    entry->level = int16_t(level);
    // The caller supplies no VIP level, friendship value or online state, so these are defaults
    // until a server record overwrites them through fill().
    entry->vipLevel = 0;
    entry->friendValue = 0;
    entry->online = true;
}

void CFriend::clearList(FriendList& list)
{
    // clear() frees only the list nodes, so the entries have to be deleted first.
    for (Friend_Info* entry : list)
        delete entry;
    list.clear();
}

void CFriend::unInit()
{
    clearList(friendList);
    clearList(blackList);
    clearList(tempList);
    // With the flags and times back at zero, the next SendQuery() goes out without waiting and the
    // next load redraws. heroId and blessCnt keep their values.
    friendLoaded = blackLoaded = tempLoaded = false;
    lastBlackQueryTime = lastFriendQueryTime = lastTempQueryTime = 0;
}

// ---- messages ------------------------------------------------------------------------------

void CFriend::fill(Friend_Info& entry, const pk::FriendInfo& record, bool withRemark)
{
    entry.id = record.playerId;
    entry.name = record.name;
    entry.sex = record.sex;
    entry.spareByte = record.unused5;
    entry.camp = record.camp;
    entry.level = record.level;
    entry.vipLevel = record.vipLevel;
    entry.friendValue = record.friendship;
    entry.online = record.online != 0;
    // Without the flag an existing remark is left alone. The black and temporary loads pass false,
    // so their entries start with an empty remark.
    if (withRemark)
        entry.remark = record.remark;
}

void CFriend::loadList(FriendList& list, const pk::FriendInfo* begin, const pk::FriendInfo* end, bool withRemark)
{
    for (const pk::FriendInfo* record = begin; record != end; ++record) {
        auto* entry = new Friend_Info();
        fill(*entry, *record, withRemark);
        list.push_back(entry);
    }
}

// Redraws only when a list goes from unloaded to loaded. The flag is set last, so IsInit() still
// answers false while the redraw runs.
void CFriend::finishLoad(EFriend_Type type, bool& loaded)
{
    if (!loaded)
        redraw(type);
    loaded = true;
}

void CFriend::Msg_OnGS2U_LoadFriend(pk::GS2U_LoadFriend* msg)
{
    // Without a hero the whole message is dropped and the list stays unloaded, because heroId
    // could not be set.
    const CPlayer* h = game::heroPlayer();
    if (!msg || !h)
        return;
    heroId = h->getActorID();
    loadList(friendList, msg->entries.data(), msg->entries.data() + msg->entries.size(), true);
    sortList(friendList);
    finishLoad(EFriend_Friend, friendLoaded);
}

void CFriend::Msg_OnGS2U_LoadBlack(pk::GS2U_LoadBlack* msg)
{
    if (!msg)
        return;
    loadList(blackList, msg->entries.data(), msg->entries.data() + msg->entries.size(), false);
    finishLoad(EFriend_Black, blackLoaded);
}

void CFriend::Msg_OnGS2U_LoadTemp(pk::GS2U_LoadTemp* msg)
{
    if (!msg)
        return;
    loadList(tempList, msg->entries.data(), msg->entries.data() + msg->entries.size(), false);
    finishLoad(EFriend_Temp, tempLoaded);
}

void CFriend::Msg_OnGS2U_FriendInfo(pk::GS2U_FriendInfo* msg)
{
    if (!msg)
        return;
    const pk::FriendInfo& record = msg->entry;
    const int type = record.list;
    if (type == EFriend_Temp || type == EFriend_Black) {
        FriendList& list = GetVecData(EFriend_Type(type));
        Friend_Info* entry = findIn(list, record.playerId);
        if (!entry) {
            entry = new Friend_Info();
            entry->id = record.playerId;
            game::showTip(type == EFriend_Temp ? withName("add to temp friend %s", record.name)
                                               : withName(text(1517), record.name));
            list.push_back(entry);
        }
        fill(*entry, record, true);
    } else if (type == EFriend_Friend) {
        Friend_Info* entry = findIn(friendList, record.playerId);
        if (!entry) {
            // A new friend starts offline: coming online is told like any other.
            entry = new Friend_Info();
            entry->id = record.playerId;
            game::showTip(withName(text(1516), record.name));
            friendList.push_back(entry);
        }
        // fill() overwrites the online state, so the old one is saved first to detect a change. It
        // is put back until the chat line is out, and only then does the new state take hold. A
        // new friend whose record says online goes from false to true and gets the line of text
        // 818; one who is offline gets none.
        const bool wasOnline = entry->online;
        fill(*entry, record, true);
        entry->online = wasOnline;
        const bool nowOnline = record.online != 0;
        if (wasOnline != nowOnline) {
            ChatText line;
            line.m_type = CHAT_CHANNEL_SYSTEM;
            line.m_content = withName(text(nowOnline ? 818 : 819), entry->name);
            CChat::instance()->AddChat(line);
        }
        entry->online = nowOnline;
        // The record may carry a new friendship value, which is what the order depends on.
        sortList(friendList);
    }
    redraw(type);
    CPlayerInfoUI::instance()->onRecvFriendInfo(record.playerId);
    on_game_friend_list_changed();
}

void CFriend::Msg_OnGS2U_DeleteFriendBack(pk::GS2U_DeteFriendBack* msg)
{
    if (!msg)
        return;
    const int type = msg->list;
    FriendList& list = GetVecData(EFriend_Type(type));
    for (auto it = list.begin(); it != list.end(); ++it) {
        if ((*it)->id != msg->playerId)
            continue;
        // The tip reads the name from the entry, so it has to come before the delete.
        if (type == EFriend_Temp)
            game::showTip(withName("delete temp friend %s", (*it)->name));
        else if (type == EFriend_Black)
            game::showTip(withName(text(1519), (*it)->name));
        else if (type == EFriend_Friend)
            game::showTip(withName(text(1518), (*it)->name));
        delete *it;
        list.erase(it);
        sortList(list);
        // The iterator is dead after the erase, so the loop must stop here.
        break;
    }
    redraw(type);
    on_game_friend_list_changed();
}

void CFriend::Msg_OnGS2U_UpdateFriendRemarks(pk::GS2U_UpdateFriendRemarks* msg)
{
    if (!msg)
        return;
    // A player on both lists gets the remark on the friend entry only; the black list is not
    // searched. Both lists are redrawn below, as the entry may be in either.
    Friend_Info* entry = findIn(friendList, msg->playerId);
    if (!entry)
        entry = findIn(tempList, msg->playerId);
    if (entry)
        entry->remark = msg->remark;
    redraw(EFriend_Friend);
    redraw(EFriend_Temp);
}

namespace {

// Frees the entries when leaving, while the singleton itself stays for reuse. The destructor calls
// unInit() again, which then finds empty lists.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CFriend::unInit", [] { CFriend::Instance()->unInit(); }),
};

}  // namespace
