/*
 * Keeps a list of reminder icons, shows them as buttons under one root window and turns a touch
 * into a box, a screen or a network message. addIcon lists an icon and hangs its button on the
 * root; from then on IconUIUpdate drives the button through blinking, flight and time-out, while
 * onIconDown dispatches touches by type. A button reaches its entry through user data pointing
 * into the list, so removal clears that pointer first. Trade, friend and team boxes answer later
 * with the element and look the entry up again, since it may have gone meanwhile. Buttons exist
 * only for icons added after init has loaded the root.
 */
#include "gameui/main/CIconRemindPage.h"

#include <cmath>
#include <cstdlib>

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "BaseModule/Navigation/NavigationModule.h"
#include "MagicSystem/CMagicCardEquipUI.h"
#include "SevenStar/CSevenStarsMainUI.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIManager.h"
#include "UI/UIMarkup.h"
#include "app/CoreSteps.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "engine/Time.h"
#include "game/map/CRouting.h"
#include "game/map/Map.h"
#include "gameui/daily/CDailyUI.h"
#include "gameui/gangwar/MFGangWarUI.h"
#include "gameui/guild/TerritoryUI.h"
#include "gameui/quiz/CQuestionAndAnswerUI.h"
#include "gameui/top/CGaoShouDuiZhanBiaoUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "gameui/welfare/CGoldTreeUI.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"
#include "gameui/worldboss/ActiveWorldBossRank.h"
#include "protocol/handlers/HandlerGlobals.h"
#include "protocol/pk_friend.h"
#include "protocol/pk_player_dungeons.h"
#include "protocol/pk_player_items.h"
#include "protocol/pk_player_rankings.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_team.h"

// Neither init nor unInit resets the counter, so an id kept from an earlier page does not name a
// newer icon.
int32_t CIconRemindPage::m_idCounter = 0;
CIconRemindPage::Clock CIconRemindPage::s_clock = nullptr;

namespace {

// The start point lies to the right of the slots, whose x never exceeds 125 in updatePage. The
// landing test in IconUIUpdate relies on this.
constexpr float kStartX = 380.f;
constexpr float kStartY = 190.f;
constexpr float kRowY = -23.f;
constexpr const char* kHotSpringWindow = "Active_Shouling_Join.ui";

// Picture (and element name) of each type.
const char* const kPictures[] = {
    "PlayerButton.png",
    "QuickButton_Trade.png",
    "QuickButton_Friend.png",
    "QuickButton_Time.png",
    "QuickButton_Time.png",
    "QuickButton_Time.png",
    "QuickButton_Time.png",
    "QuickButton_Instance.png",
    "QuickButton_qiecuo.png",
    "BossMassage.png",
    "",
    "",
    "comment1.png",
    "dianzan1.png",
    "FuorMaster.png",
    "Activity.png",
    "Activity.png",
    "SevenStarIcon.png",
    "GuildIcon.png",
    "GuildFight.png",
    "Bath.png",
    "MoneyTreeGo.png",
    "TrumpIcon.png",
};
// Counted from the table, so the range check in addIcon follows its length: 23 entries for types 0
// to 22. The table is indexed by the enum value, and entries 10 and 11 are blank because those two
// types bring their picture in the payload.
constexpr int kTypes = int(sizeof kPictures / sizeof kPictures[0]);
// A void pointer cannot be deleted as such, so the type tag picks the class to delete. The tag
// must therefore match what was allocated. A null payload is fine, and a type under default is
// expected to carry none.
void destroyPayload(Icon_Type type, void* payload)
{
    switch (type) {
    case Icon_Trade: delete static_cast<IconUserTrade*>(payload); break;
    case Icon_Friend: delete static_cast<IconUserFriend*>(payload); break;
    case Icon_TeamInviteCreate:
    case Icon_TeamInviteJoin:
    case Icon_TeamJoinYour: delete static_cast<IconInviteCreateTeam*>(payload); break;
    case Icon_Daily:
    case Icon_Question: delete static_cast<std::string*>(payload); break;
    default: break;
    }
}

// Ack can be a message with playerId and answer fields; answer is 1 for yes and 0 for no.
template <class Ack>
void sendTeamAnswer(long long id, int answer)
{
    Ack ack{};
    ack.playerId = id;
    ack.answer = int8_t(answer);
    ack.Send();
}

// Result 2 accepts and 3 refuses, whether the refusal comes from the box or from the time-out.
// Without an asker the id and name keep their default values.
void sendTradeAnswer(const IconUserTrade* asker, int result)
{
    pk::TradeAskResult out{};
    if (asker) {
        out.playerId = asker->id;
        out.name = asker->name;
    }
    out.result = int8_t(result);
    out.Send();
}

// The addressee is read from the global query at the moment of sending, because a duel icon has no
// payload of its own.
void sendDuelAnswer(int answer)
{
    pk::U2GS_QieCuoInviteAck ack{};
    ack.playerId = g_GS2U_QieCuoInviteQuery.playerId;
    ack.answer = int8_t(answer);
    ack.Send();
}

// The icon of an element handed back by a box: looked up among the listed
// icons, so an icon removed while its box was open is not touched.
IconData* iconOf(void* element)
{
    // The null check matters: icons listed before the root was loaded have a null element, and
    // findByElement would match one of them.
    return element ? CIconRemindPage::instance()->findByElement(static_cast<UI*>(element)) : nullptr;
}

// Null means either that the icon is gone or that it has no payload. The caller must cast to the
// class that belongs to the icon's type.
void* payloadOf(void* element)
{
    IconData* icon = iconOf(element);
    return icon ? icon->payload : nullptr;
}

// A team box's answer: the flag cleared, the answer sent, the icon removed.
template <class Ack>
void answerTeamBox(enMSG result, void* element)
{
    CIconRemindPage* page = CIconRemindPage::instance();
    // Cleared before the lookup, so the flag also drops when the icon has vanished while the box
    // was open.
    page->setMessageBoxIsoff(false);
    IconData* icon = iconOf(element);
    if (!icon)
        return;
    const auto* invite = static_cast<IconInviteCreateTeam*>(icon->payload);
    // The answer goes out before the removal, which frees the payload that invite points to.
    sendTeamAnswer<Ack>(invite ? invite->id : 0, result == MSG_YES ? 1 : 0);
    page->delIconById(icon->id);
}

}  // namespace

CIconRemindPage* CIconRemindPage::instance() { return &Singleton<CIconRemindPage>::instance(); }

// Frees the payloads only and leaves the elements alone, unlike unInit, which also detaches them
// from the list.
CIconRemindPage::~CIconRemindPage()
{
    for (IconData& icon : m_icons)
        destroyPayload(icon.type, icon.payload);
    m_icons.clear();
}

// Only the low 32 bits are kept, so the value can be negative and wraps after about 49.7 days.
// Ages must be taken by unsigned subtraction: created at 0xFFFFFFF0 and read at 0x10 gives 32 ms,
// not a huge or negative span.
int32_t CIconRemindPage::nowMs()
{
    return s_clock ? s_clock() : int32_t(uint32_t(uint64_t(eng::Time::currentMillis())));
}

void CIconRemindPage::init()
{
    // Has to come before the clear, while the entries still give access to their elements.
    forgetElements();
    m_icons.clear();
    m_messageBoxOn = false;
    ImageCenter::instance().LoadResourceHolding("UI/Res/ui_remind.bui", "QuickButton_Trade");
    m_root = UIManager::Instance()->loadUI(kLayout, false, 0);
    if (m_root)
        m_root->setPosition(265.f, 160.f);
}

// The elements stay with their window until it goes; they no longer point at
// list entries that are about to be dropped.
void CIconRemindPage::forgetElements()
{
    for (IconData& icon : m_icons)
        if (icon.element)
            icon.element->setUserData(nullptr);
}

void CIconRemindPage::unInit()
{
    m_messageBoxOn = false;
    // Elements may outlive the entries, so their user data is cleared while the list still exists.
    // IconUIUpdate and onIconDown then return early on null.
    forgetElements();
    for (IconData& icon : m_icons)
        destroyPayload(icon.type, icon.payload);
    m_icons.clear();
    m_root = nullptr;
}

// Takes ownership of the payload and returns the id for delIconById. An icon added without a root
// has no button, so nothing runs its flight or its time-out.
int CIconRemindPage::addIcon(Icon_Type type, void* payload)
{
    IconData icon;
    icon.id = m_idCounter++;
    icon.type = type;
    icon.payload = payload;

    icon.created = nowMs();
    icon.start = eng::Point(kStartX, kStartY);
    // Before the page is built the icon is only listed.
    if (m_root) {
        UIData d;
        d.m_type = UI_TYPE_BUTTON;
        d.m_align = 4;
        d.m_width = int32_t(kIconSize);
        d.m_height = int32_t(kIconSize);
        // These two types use the payload string as both picture and element name; a null payload
        // gives an empty one.
        if (type == Icon_Daily || type == Icon_Question) {
            d.m_strName = d.m_strImage = payload ? *static_cast<std::string*>(payload) : std::string();
        } else if (type >= 0 && type < kTypes) {
            d.m_strName = d.m_strImage = kPictures[type];
            // This element is named without the file ending, unlike the other types taken from the
            // table.
            if (type == Icon_MagicCard)
                d.m_strName = "TrumpIcon";
        }
        UI* element = d.createUI();
        element->setUpdateFunc(IconUIUpdate);
        element->setEvent(TE_TOUCH_DOWN, onIconDown, nullptr);
        element->setPosition(icon.start);
        m_root->addChild(element);
        icon.element = element;
    }
    // The newest icon goes to the front, which gives it the rightmost slot in updatePage.
    m_icons.push_front(icon);
    // The pointer must lead to the copy in the list, not to the local variable. List nodes keep
    // their address while others come and go, so it holds until this entry is erased.
    if (icon.element)
        icon.element->setUserData(&m_icons.front());
    updatePage();
    return icon.id;
}

IconData* CIconRemindPage::findByElement(UI* element)
{
    for (IconData& icon : m_icons)
        if (icon.element == element)
            return &icon;
    return nullptr;
}

std::list<IconData>::iterator CIconRemindPage::findById(int id)
{
    for (auto it = m_icons.begin(); it != m_icons.end(); ++it)
        if (it->id == id)
            return it;
    return m_icons.end();
}

// Expects a valid iterator, not end. The payload goes first, while the entry still tells its type,
// and the remaining icons are then given new targets.
void CIconRemindPage::removeAt(std::list<IconData>::iterator it)
{
    destroyPayload(it->type, it->payload);
    if (it->element) {
        // Detached before the removal, so a late callback on the element finds null instead of an
        // erased entry.
        it->element->setUserData(nullptr);
        it->element->removeFromParentAndCleanup(true);
    }
    m_icons.erase(it);
    updatePage();
}

void CIconRemindPage::delIconById(int id)
{
    auto it = findById(id);
    if (it != m_icons.end())
        removeAt(it);
}

// Does the work of removeAt for each match, but recomputes the row once at the end instead of
// after each removal.
void CIconRemindPage::delIconbyType(Icon_Type type)
{
    for (auto it = m_icons.begin(); it != m_icons.end();) {
        if (it->type != type) {
            ++it;
            continue;
        }
        destroyPayload(it->type, it->payload);
        if (it->element) {
            it->element->setUserData(nullptr);
            it->element->removeFromParentAndCleanup(true);
        }
        // Erasing invalidates the iterator, so the loop goes on from the one that erase returns.
        it = m_icons.erase(it);
    }
    updatePage();
}

bool CIconRemindPage::isHaveIcon(Icon_Type type) const
{
    for (const IconData& icon : m_icons)
        if (icon.type == type)
            return true;
    return false;
}

// At most one duel icon is added this way; a further query while it is listed adds nothing.
void CIconRemindPage::addQieCuo()
{
    if (!isHaveIcon(Icon_QieCuo))
        addIcon(Icon_QieCuo, nullptr);
}

void CIconRemindPage::delQieCuo()
{
    for (const IconData& icon : m_icons) {
        if (icon.type == Icon_QieCuo) {
            delIconById(icon.id);
            // The loop must stop here, because the removal has erased the entry it stands on.
            return;
        }
    }
}

// The string is copied to the heap because the icon owns its payload. A quiz icon is added only if
// none is listed, so a second picture is ignored until the first icon goes.
void CIconRemindPage::addDailyIcon(const std::string& picture, bool quiz)
{
    if (quiz) {
        if (!isHaveIcon(Icon_Question))
            addIcon(Icon_Question, new std::string(picture));
        return;
    }
    // Only the newest daily icon is compared. With "a.png" listed, another "a.png" adds nothing,
    // while "b.png" adds a second icon beside it.
    for (const IconData& icon : m_icons) {
        if (icon.type == Icon_Daily) {
            if (icon.payload && *static_cast<std::string*>(icon.payload) == picture)
                return;
            break;
        }
    }
    addIcon(Icon_Daily, new std::string(picture));
}

// Removes the first match from the front, which is the newest icon of that kind, and does nothing
// if there is none.
void CIconRemindPage::hideDailyIcon(bool quiz)
{
    const Icon_Type type = quiz ? Icon_Question : Icon_Daily;
    for (const IconData& icon : m_icons) {
        if (icon.type == type) {
            delIconById(icon.id);
            return;
        }
    }
}

// Acts on the icons present now and stores no state, so an icon added afterwards is not hidden by
// an earlier call.
void CIconRemindPage::hideAllIconInServiceFightMap(bool hide)
{
    for (IconData& icon : m_icons)
        if (icon.element)
            icon.element->setVisible(!hide);
}

void CIconRemindPage::updatePage()
{
    const int n = int(m_icons.size());
    // The row grows to the right up to six slots: one icon gives x = 61 - 241 = -180, five give
    // 64, and from six on x stays at 125, which equals 6 * 61 - 241.
    float x = n <= 5 ? kSlotStep * float(n) - 241.f : 125.f;
    for (IconData& icon : m_icons) {
        // Landed icons stay where they are and use up no step here. With two icons landed at -180
        // and -119, a third gives x = 183 - 241 = -58, the next free slot.
        if (!icon.active)
            continue;
        icon.target = eng::Point(x, kRowY);
        const float dx = icon.target.x - icon.start.x, dy = icon.target.y - icon.start.y;
        const float len = std::sqrt(dx * dx + dy * dy);
        // A unit vector from the start point, so speed does not depend on distance. For the target
        // (-180, -23) the difference is (-560, -213), the length about 599 and the direction about
        // (-0.93, -0.36). The length check avoids dividing by zero.
        icon.direction = len > 0.f ? eng::Point(dx / len, dy / len) : eng::Point();
        x -= kSlotStep;
    }
}

// ---- per frame --------------------------------------------------------------------------

void CIconRemindPage::refuseOnTimeout(const IconData& icon)
{
    switch (icon.type) {
    case Icon_Trade: sendTradeAnswer(static_cast<IconUserTrade*>(icon.payload), 3); break;
    case Icon_TeamInviteJoin:
    case Icon_TeamInviteCreate:
    case Icon_TeamJoinYour: {
        const auto* invite = static_cast<IconInviteCreateTeam*>(icon.payload);
        const long long id = invite ? invite->id : 0;
        if (icon.type == Icon_TeamInviteJoin)
            sendTeamAnswer<pk::ackInviteJointTeam>(id, 0);
        else if (icon.type == Icon_TeamInviteCreate)
            sendTeamAnswer<pk::ackInviteCreateTeam>(id, 0);
        else
            sendTeamAnswer<pk::ackQueryApplyJoinTeam>(id, 0);
        break;
    }
    case Icon_QieCuo: sendDuelAnswer(0); break;
    default: break;
    }
}

// Returns true only when the icon timed out and was removed together with its element; neither may
// be used after that. Without an entry in the user data it does nothing.
bool IconUIUpdate(UI* ui, float dt)
{
    IconData* icon = ui ? static_cast<IconData*>(ui->getUserData()) : nullptr;
    if (!icon)
        return false;
    const int32_t now = CIconRemindPage::nowMs();
    const uint32_t age = uint32_t(now) - uint32_t(icon->created);
    if (icon->active) {
        // Strictly greater, so the flight begins at an age of 10000 ms.
        if (age > uint32_t(CIconRemindPage::kFlightAfterMs)) {
            // Blinking may have stopped on grey, so white is restored before the flight. Touches
            // are ignored until the icon lands.
            ui->setColor(eng::Color4B{255, 255, 255, 255});
            ui->setIgnoreTouch(true);
            const eng::Point p = ui->getPosition();
            const float step = dt * CIconRemindPage::kFlightSpeed;
            const eng::Point next(p.x + icon->direction.x * step, p.y + icon->direction.y * step);
            ui->setPosition(next);
            // Lands within 10 units on both axes, or once the icon has passed the target's x. The
            // second test catches a long frame: a dt of 0.05 moves 40 units, enough to jump over
            // the 10-unit zone. It works because flight runs from right to left.
            if ((std::fabs(icon->target.x - next.x) < 10.f && std::fabs(icon->target.y - next.y) < 10.f) ||
                next.x < icon->target.x) {
                ui->setPosition(icon->target);
                ui->setIgnoreTouch(false);
                icon->active = false;
            }
        } else {
            ui->setPosition(icon->start);
            // Toggles between white and grey when at least 200 ms have passed since the last
            // change; lastBlink is reset to now, so a slow frame causes one change, not several.
            if (uint32_t(now) - uint32_t(icon->lastBlink) > uint32_t(CIconRemindPage::kBlinkMs)) {
                icon->lastBlink = now;
                if (icon->blink == 0) {
                    ui->setColor(eng::Color4B{128, 128, 128, 255});
                    icon->blink = 1;
                } else {
                    ui->setColor(eng::Color4B{255, 255, 255, 255});
                    icon->blink = 0;
                }
            }
        }
    }
    CIconRemindPage* page = CIconRemindPage::instance();
    // An open box holds back time-outs for the whole page, not just for its own icon. Ages keep
    // growing meanwhile, so an overdue invitation is refused on the next update after the flag
    // drops.
    if (page->getMessageBoxIsOn())
        return false;
    if (age <= uint32_t(CIconRemindPage::kTimeoutMs))
        return false;
    switch (icon->type) {
    case Icon_Trade:
    case Icon_Friend:
    case Icon_TeamInviteCreate:
    case Icon_TeamInviteJoin:
    case Icon_TeamJoinYour:
    case Icon_QieCuo:
        // The refusal reads the payload, so it must precede the removal.
        CIconRemindPage::refuseOnTimeout(*icon);
        page->delIconById(icon->id);
        return true;
    default: return false;
    }
}

// ---- touches ----------------------------------------------------------------------------

void CIconRemindPage::onIconDown(UI* ui, void* data)
{
    IconData* icon = ui ? static_cast<IconData*>(ui->getUserData()) : nullptr;
    if (!icon)
        return;
    CIconRemindPage* page = instance();
    // Set before the dispatch, so the invitation does not time out under the box that is about to
    // open.
    page->m_messageBoxOn = true;
    switch (icon->type) {
    case Icon_UnKnow: page->onIconDwonUnKnow(ui, data); break;
    case Icon_Trade: page->onIconDwonTrade(ui, data); break;
    case Icon_Friend: page->onIconDwonFriend(ui, data); break;
    case Icon_Team: page->onIconDwonTeam(ui, data); break;
    case Icon_TeamInviteCreate: page->onIconDwonTeamInviteCreate(ui, data); break;
    case Icon_TeamInviteJoin: page->onIconDwonTeamInviteJoin(ui, data); break;
    case Icon_TeamJoinYour: page->onIconDwonTeamJoinYour(ui, data); break;
    case Icon_FastTeamCopyMap: page->onIconDwonFastTeamCopyMap(ui, data); break;
    case Icon_QieCuo: page->onIconDwonQieCuo(ui, data); break;
    case Icon_WorldBoss: page->onIconDwonWorldBoss(ui, data); break;
    case Icon_Daily: page->onIconDown_Daily(ui, data); break;
    case Icon_Question: CQuestionAndAnswerUI::instance()->open(); break;
    case Icon_Comment: {
        // The id is copied before the call into another screen, so nothing is read from the entry
        // afterwards. If the icon has gone by then, delIconById finds nothing and returns.
        const int id = icon->id;
        CGiftShortUI::instance()->OnComment();
        page->delIconById(id);
        break;
    }
    case Icon_FBAgree: {
        const int id = icon->id;
        CGiftShortUI::instance()->OnFBAgree();
        page->delIconById(id);
        break;
    }
    case Icon_DuiZhan:
        // Here the icon goes first; neither icon nor ui may be used after this line.
        page->delIconById(icon->id);
        CGaoShouDuiZhanBiaoUI::instance()->btnEnterDuiZhan();
        break;
    case Icon_Christmas: Singleton<ActiveWorldBossRank, Tag_Singleton_Auto>::instance().btnChristmasIcon(); break;
    case Icon_NewYear: Singleton<ActiveWorldBossRank, Tag_Singleton_Auto>::instance().btnNewYearActiveIcon(); break;
    case Icon_SevenStar: CSevenStarsMainUI::instance()->openConfirm(); break;
    case Icon_Territory: TerritoryUI::ShareInstance()->ShowScoreUI(true); break;
    case Icon_GangWar: MFGangWarUI::ShareInstance()->ShowMainUI(true); break;
    case Icon_SpaBoss: {
        const int id = icon->id;
        page->openHotSpringBoss();
        page->delIconById(id);
        break;
    }
    case Icon_GoldTree: {
        const int id = icon->id;
        CGoldTreeUI::instance()->Open();
        page->delIconById(id);
        break;
    }
    case Icon_MagicCard: {
        const int id = icon->id;
        CMagicCardEquipUI::instance()->cardLvelUpMsg();
        page->delIconById(id);
        break;
    }
    default: break;
    }
}

// The text row serves as a format pattern for one string, the name, which is escaped so that
// markup in it is not interpreted. The element and data travel with the box to the answer
// function, which finds the icon by that element.
void CIconRemindPage::openInviteBox(UI* icon, int body, const std::string& name, void (*answer)(enMSG, void*, void*),
                                    void* data)
{
    const std::string message = checkedFormat(text(body).c_str(), MarkupEscape(name));
    MessageBoxUI::UIMessageBox(text(36), message, 3, answer, text(MessageBoxUI::kYesText), text(MessageBoxUI::kNoText),
                               icon, data);
}

void CIconRemindPage::onIconDwonUnKnow(UI*, void*) {}

void CIconRemindPage::onIconDwonTeam(UI*, void*) {}

// Like the friend and team handlers below, reads the name from the payload and falls back to an
// empty name if there is none.
void CIconRemindPage::onIconDwonTrade(UI* ui, void* data)
{
    const auto* asker = static_cast<IconUserTrade*>(payloadOf(ui));
    openInviteBox(ui, 137, asker ? asker->name : std::string(), MSGBoxOnInviteTrade, data);
}

void CIconRemindPage::onIconDwonFriend(UI* ui, void* data)
{
    const auto* asker = static_cast<IconUserFriend*>(payloadOf(ui));
    openInviteBox(ui, 406, asker ? asker->name : std::string(), MSGBoxOnInviteFriend, data);
}

void CIconRemindPage::onIconDwonTeamInviteCreate(UI* ui, void* data)
{
    const auto* asker = static_cast<IconInviteCreateTeam*>(payloadOf(ui));
    openInviteBox(ui, 650, asker ? asker->name : std::string(), MSGBoxOnTeamInviteCreate, data);
}

void CIconRemindPage::onIconDwonTeamInviteJoin(UI* ui, void* data)
{
    const auto* asker = static_cast<IconInviteCreateTeam*>(payloadOf(ui));
    openInviteBox(ui, 650, asker ? asker->name : std::string(), MSGBoxOnTeamInviteJoin, data);
}

void CIconRemindPage::onIconDwonTeamJoinYour(UI* ui, void* data)
{
    const auto* asker = static_cast<IconInviteCreateTeam*>(payloadOf(ui));
    openInviteBox(ui, 651, asker ? asker->name : std::string(), MSGBoxOnTeamJoinYour, data);
}

void CIconRemindPage::onIconDwonFastTeamCopyMap(UI* ui, void* data)
{
    MessageBoxUI::UIMessageBox(text(655), text(656), 3, MSGBoxOnFastTeamCopyMap, text(657), text(658), ui, data);
}

// The name comes from the global query and no element is passed, since the answer function finds
// the icon by type.
void CIconRemindPage::onIconDwonQieCuo(UI*, void*)
{
    openInviteBox(nullptr, 512, g_GS2U_QieCuoInviteQuery.name, OnGS2U_QieCuoInviteQuery_OK, nullptr);
}

// On the boss's target map the ranking is requested; elsewhere, or with no scene or map, the join
// window is shown.
void CIconRemindPage::onIconDwonWorldBoss(UI*, void*)
{
    auto& worldBoss = Singleton<ActiveWorldBossJoinUI, Tag_Singleton_Auto>::instance();
    Map* map = RootScene::GetScene() ? RootScene::GetMap() : nullptr;
    if (map && worldBoss.getTargetMap() == map->getMapID()) {
        pk::U2GS_GetRankList ask{};
        ask.mapId = map->getMapID();
        ask.Send();
    } else {
        worldBoss.Show(true);
    }
}

void CIconRemindPage::onIconDown_Daily(UI*, void*)
{
    CDailyUI::instance()->openJoinDailyConfirm();
    hideDailyIcon(false);
}

// The window is loaded once and reused, as closing only hides it. Each child is looked up
// separately, so a layout lacking one still works with the rest.
void CIconRemindPage::openHotSpringBoss()
{
    UIManager* manager = UIManager::Instance();
    UI* window = manager->findUI(kHotSpringWindow, 1);
    if (!window)
        window = manager->loadUIWithIndex(kHotSpringWindow, 1, true, 0);
    if (!window)
        return;
    if (UI* b = window->findUI("TraceTo"))
        b->setEvent(TE_CLICK, OnBtnTraceTo_HotSpring, nullptr);
    if (UI* b = window->findUI("FlyTo"))
        b->setEvent(TE_CLICK, OnBtnFlyTo_HotSpring, nullptr);
    if (UI* b = window->findUI("Close"))
        b->setEvent(TE_CLICK, OnBtnBossClose_HotSpring, nullptr);
    if (UI* t = window->findUI("textBox"))
        t->setText(text(1810));
    if (UI* t = window->findUI("Title"))
        t->setText(std::string());
    window->setVisible(true);
}

// ---- box answers ------------------------------------------------------------------------

void CIconRemindPage::MSGBoxOnInviteTrade(enMSG result, void* element, void*)
{
    CIconRemindPage* page = instance();
    page->setMessageBoxIsoff(false);
    IconData* icon = iconOf(element);
    if (!icon)
        return;
    // Copied because the removal on the next line frees the payload before the answer is sent.
    const IconUserTrade asker = icon->payload ? *static_cast<IconUserTrade*>(icon->payload) : IconUserTrade{};
    page->delIconById(icon->id);
    sendTradeAnswer(&asker, result == MSG_YES ? 2 : 3);
}

void CIconRemindPage::MSGBoxOnInviteFriend(enMSG result, void* element, void*)
{
    CIconRemindPage* page = instance();
    page->setMessageBoxIsoff(false);
    IconData* icon = iconOf(element);
    if (!icon)
        return;
    const auto* asker = static_cast<IconUserFriend*>(icon->payload);
    pk::U2GS_AcceptFriend accept{};
    accept.answer = int8_t(result == MSG_YES ? 1 : 0);
    accept.playerId = asker ? asker->id : 0;
    // Sent before the removal; asker points into the payload that is freed there.
    accept.Send();
    page->delIconById(icon->id);
}

void CIconRemindPage::MSGBoxOnTeamInviteCreate(enMSG result, void* element, void*)
{
    answerTeamBox<pk::ackInviteCreateTeam>(result, element);
}

void CIconRemindPage::MSGBoxOnTeamInviteJoin(enMSG result, void* element, void*)
{
    answerTeamBox<pk::ackInviteJointTeam>(result, element);
}

void CIconRemindPage::MSGBoxOnTeamJoinYour(enMSG result, void* element, void*)
{
    answerTeamBox<pk::ackQueryApplyJoinTeam>(result, element);
}

// Needs no element: the addressee is in the global query and the icon is found by its type.
void CIconRemindPage::OnGS2U_QieCuoInviteQuery_OK(enMSG result, void*, void*)
{
    sendDuelAnswer(result == MSG_YES ? 1 : 0);
    instance()->delQieCuo();
}

void CIconRemindPage::MSGBoxOnFastTeamCopyMap(enMSG result, void*, void*)
{
    // Only the No button leaves the queue; other results send nothing, and the icon stays listed
    // in both cases.
    if (result == MSG_NO)
        OnBtnFastTeamCopyMap_Quit();
}

void CIconRemindPage::OnBtnFastTeamCopyMap_Quit()
{
    pk::U2GS_FastTeamCopyMapRequest quit{};
    quit.value1 = 0;
    quit.value2 = 0;
    quit.quit = 1;
    quit.Send();
}

void CIconRemindPage::OnBtnTraceTo_HotSpring(UI*, void*)
{
    // A route already running is cancelled before the new one starts; without a scene there is
    // none to cancel.
    if (NavigationModule* navigation = RootScene::GetScene() ? RootScene::GetHeroNavigation() : nullptr)
        navigation->CancelNavigation();
    CRouting::instance().runNavigation(146, eng::Point(1597.f, 1478.f));
    OnBtnBossClose_HotSpring(nullptr, nullptr);
}

void CIconRemindPage::OnBtnFlyTo_HotSpring(UI*, void*)
{
    CRouting::instance().flyTo(4, 2942, 1778);
    OnBtnBossClose_HotSpring(nullptr, nullptr);
}

// Also called directly by the two travel buttons with null arguments, which it does not use.
void CIconRemindPage::OnBtnBossClose_HotSpring(UI*, void*)
{
    if (UI* window = UIManager::Instance()->findUI(kHotSpringWindow, 1))
        window->setVisible(false);
}

namespace {

// The step fetches the singleton when it runs, not when this object is built during static
// initialisation.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CIconRemindPage::unInit", [] { CIconRemindPage::instance()->unInit(); }),
};

}  // namespace
