// The row of reminder icons on the main screen: a new icon blinks at its
// start point, flies into the row after ten seconds and acts when touched;
// invitations left alone for thirty seconds are refused.
#pragma once

#include <cstdint>
#include <list>
#include <string>

#include "UI/MessageBoxUI.h"
#include "UI/UIHandle.h"
#include "common/util/Singleton.h"
#include "engine/Geometry.h"

class UI;

// The values index kPictures, so a new type needs its entry at the same position there. A type
// with a payload also needs a case in destroyPayload, or the payload is not freed.
enum Icon_Type : int {
    Icon_UnKnow = 0,
    Icon_Trade = 1,
    Icon_Friend = 2,
    Icon_Team = 3,
    Icon_TeamInviteCreate = 4,
    Icon_TeamInviteJoin = 5,
    Icon_TeamJoinYour = 6,
    Icon_FastTeamCopyMap = 7,
    Icon_QieCuo = 8,
    Icon_WorldBoss = 9,
    Icon_Daily = 10,
    Icon_Question = 11,
    Icon_Comment = 12,
    Icon_FBAgree = 13,
    Icon_DuiZhan = 14,
    Icon_Christmas = 15,
    Icon_NewYear = 16,
    Icon_SevenStar = 17,
    Icon_Territory = 18,
    Icon_GangWar = 19,
    Icon_SpaBoss = 20,
    Icon_GoldTree = 21,
    Icon_MagicCard = 22,
};

// Payloads, made by the adding handler with new and owned by the page.
struct IconUserTrade {
    std::string name;
    long long id = 0;
};
struct IconUserFriend {
    std::string name;
    long long id = 0;
};
// Shared by the three team types; the icon's type decides which answer message the id goes into.
struct IconInviteCreateTeam {
    std::string name;
    long long id = 0;
};

// One listed icon. Copying it copies the payload pointer, not the payload, so only the copy in the
// list counts as the owner.
struct IconData {
    int id = 0;
    Icon_Type type = Icon_UnKnow;
    // Its real class follows from type; null for types that carry nothing.
    void* payload = nullptr;
    // Null if the icon was added while no root was loaded.
    UI* element = nullptr;
    // True while the icon waits and flies, false once it has landed. Only active icons are given
    // new targets.
    bool active = true;
    // From nowMs; both the start of the flight and the time-out are measured from it.
    int32_t created = 0;
    eng::Point start;
    eng::Point target;
    // Unit vector from start to target, or zero if the two coincide.
    eng::Point direction;
    int32_t blink = 0;
    int32_t lastBlink = 0;
};

class CIconRemindPage {
public:
    static constexpr const char* kLayout = "IconRemindPage.ui";
    // Ages are compared with "greater than", so 9999 means from 10000 ms on; kBlinkMs works the
    // same way.
    static constexpr int32_t kFlightAfterMs = 9999;
    // Counted from creation, not from landing, so the blinking and the flight are part of it.
    static constexpr int32_t kTimeoutMs = 30000;
    static constexpr int32_t kBlinkMs = 199;
    static constexpr float kFlightSpeed = 800.f;
    // With icons 56 wide, a step of 61 leaves a gap of 5 between neighbours.
    static constexpr float kSlotStep = 61.f;
    static constexpr float kIconSize = 56.f;
    using Clock = int32_t (*)();

    // The one CIconRemindPage, created on first use.
    static CIconRemindPage* instance();
    virtual ~CIconRemindPage();

    void init();
    void unInit();

    // The payload must be allocated with new, as the class belonging to the type, and must not be
    // deleted by the caller afterwards.
    int addIcon(Icon_Type type, void* payload);
    void delIconById(int id);
    void delIconbyType(Icon_Type type);
    bool isHaveIcon(Icon_Type type) const;
    void addQieCuo();
    void delQieCuo();
    void addDailyIcon(const std::string& picture, bool quiz);
    void hideDailyIcon(bool quiz);
    void hideAllIconInServiceFightMap(bool hide);
    // Despite the name, the argument is stored as given: false says that the box is closed, true
    // that one is open.
    void setMessageBoxIsoff(bool on) { m_messageBoxOn = on; }
    bool getMessageBoxIsOn() const { return m_messageBoxOn; }
    void updatePage();

    // The listed icon shown by that element, or null.
    IconData* findByElement(UI* element);
    UI* getRoot() const { return m_root; }
    // Newest icon first. The reference is to the live list, so adding or removing icons during a
    // walk can invalidate the walk.
    const std::list<IconData>& getIcons() const { return m_icons; }

    // Milliseconds of the time of day, 32 bits; tests set their own clock.
    static int32_t nowMs();
    // Null switches back to the engine's time.
    static void setClock(Clock clock) { s_clock = clock; }

    static void onIconDown(UI* ui, void* data);
    void onIconDwonUnKnow(UI* ui, void* data);
    void onIconDwonTrade(UI* ui, void* data);
    void onIconDwonFriend(UI* ui, void* data);
    void onIconDwonTeam(UI* ui, void* data);
    void onIconDwonTeamInviteCreate(UI* ui, void* data);
    void onIconDwonTeamInviteJoin(UI* ui, void* data);
    void onIconDwonTeamJoinYour(UI* ui, void* data);
    void onIconDwonFastTeamCopyMap(UI* ui, void* data);
    void onIconDwonQieCuo(UI* ui, void* data);
    void onIconDwonWorldBoss(UI* ui, void* data);
    void onIconDown_Daily(UI* ui, void* data);

    static void MSGBoxOnInviteTrade(enMSG result, void* box, void* data);
    static void MSGBoxOnInviteFriend(enMSG result, void* box, void* data);
    static void MSGBoxOnTeamInviteCreate(enMSG result, void* box, void* data);
    static void MSGBoxOnTeamInviteJoin(enMSG result, void* box, void* data);
    static void MSGBoxOnTeamJoinYour(enMSG result, void* box, void* data);
    static void MSGBoxOnFastTeamCopyMap(enMSG result, void* box, void* data);
    static void OnGS2U_QieCuoInviteQuery_OK(enMSG result, void* box, void* data);
    static void OnBtnTraceTo_HotSpring(UI* ui, void* data);
    static void OnBtnFlyTo_HotSpring(UI* ui, void* data);
    static void OnBtnBossClose_HotSpring(UI* ui, void* data);
    static void OnBtnFastTeamCopyMap_Quit();

    // The time-out of an invitation: its refusal on the wire, then removal.
    static void refuseOnTimeout(const IconData& icon);

private:
    CIconRemindPage() = default;
    friend class Singleton<CIconRemindPage>;
    std::list<IconData>::iterator findById(int id);
    void forgetElements();
    void removeAt(std::list<IconData>::iterator it);
    void openInviteBox(UI* icon, int body, const std::string& name, void (*answer)(enMSG, void*, void*), void* data);
    void openHotSpringBoss();

    // Null before init and after unInit; addIcon then lists icons without a button.
    UIHandle m_root = nullptr;
    // Must stay a container with stable element addresses, because the buttons hold pointers to
    // the entries.
    std::list<IconData> m_icons;
    // One flag for the whole page; while it is set, IconUIUpdate lets no invitation expire.
    bool m_messageBoxOn = false;
    static int32_t m_idCounter;
    static Clock s_clock;
};

bool IconUIUpdate(UI* ui, float dt);
