// The hero's friend, temporary and black lists as the game server sends
// them, the friend module's requests, and the blessing stars of a friend.
#pragma once

#include "protocol/pk_friend.h"
#include <cstdint>
#include <list>
#include <string>

namespace pk {
struct FriendInfo;
struct GS2U_LoadFriend;
struct GS2U_LoadBlack;
struct GS2U_LoadTemp;
struct GS2U_FriendInfo;
struct GS2U_DeteFriendBack;
struct GS2U_UpdateFriendRemarks;
}  // namespace pk

enum EFriend_Type : int {
    EFriend_None = 0,
    EFriend_Friend = 1,
    EFriend_Temp = 2,
    EFriend_Black = 3,
};

// One entry of a list.
struct Friend_Info {
    int64_t id = 0;
    std::string name;
    std::string remark;  // shown instead of the name when not empty
    int8_t sex = 0;
    int8_t spareByte = 0;
    int32_t camp = 0;
    int16_t level = 0;
    int8_t vipLevel = 0;
    int32_t friendValue = 0;
    bool online = false;
};

using FriendList = std::list<Friend_Info*>;

class CFriend {
public:
    static CFriend* Instance();
    CFriend() = default;
    ~CFriend();
    CFriend(const CFriend&) = delete;
    CFriend& operator=(const CFriend&) = delete;

    FriendList& GetVecData(EFriend_Type type);
    Friend_Info* GetFriendInfo(int64_t id, EFriend_Type type);
    bool IsFriend(int64_t id);
    bool IsBlack(int64_t id);
    bool isOnline(int64_t id);
    bool IsInit(EFriend_Type type) const;
    int getBlessCnt() const { return blessCnt; }
    void setBlessCnt(int count) { blessCnt = count; }
    void getStarAndPercent(const Friend_Info* entry, int* star, float* percent) const;

    void AddFriend(int64_t id, std::string name, EFriend_Type type);
    void DelFriend(int64_t id, EFriend_Type type);
    void SendQuery(EFriend_Type type);
    void AddTempFriend(int64_t id, std::string name, int8_t sex, int level, int8_t spareByte, int camp);
    void unInit();

    void Msg_OnGS2U_LoadFriend(pk::GS2U_LoadFriend* msg);
    void Msg_OnGS2U_LoadBlack(pk::GS2U_LoadBlack* msg);
    void Msg_OnGS2U_LoadTemp(pk::GS2U_LoadTemp* msg);
    void Msg_OnGS2U_FriendInfo(pk::GS2U_FriendInfo* msg);
    void Msg_OnGS2U_DeleteFriendBack(pk::GS2U_DeteFriendBack* msg);
    void Msg_OnGS2U_UpdateFriendRemarks(pk::GS2U_UpdateFriendRemarks* msg);

    int64_t getHeroId() const { return heroId; }
    // The wall clock of the query throttle in seconds (tests give their own).
    using Clock = int64_t (*)();
    static void setClock(Clock clock);

private:
    static void fill(Friend_Info& entry, const pk::FriendInfo& record, bool withRemark);
    void loadList(FriendList& list, const pk::FriendInfo* begin, const pk::FriendInfo* end, bool withRemark);
    void finishLoad(EFriend_Type type, bool& loaded);
    static void clearList(FriendList& list);

    FriendList friendList;
    FriendList blackList;
    FriendList tempList;
    bool friendLoaded = false;
    bool blackLoaded = false;
    bool tempLoaded = false;
    int32_t lastBlackQueryTime = 0;
    int32_t lastFriendQueryTime = 0;
    int32_t lastTempQueryTime = 0;
    int64_t heroId = 0;
    int32_t blessCnt = 0;
};

// a before b in the friend list: a greater friendship value.
bool oderFriendList(const Friend_Info* a, const Friend_Info* b);
