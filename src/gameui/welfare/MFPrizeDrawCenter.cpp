/*
 * Runs the prize draw window from the server's messages. Opening it first asks for the lottery
 * info, and the reply fills the board, the rules and both histories before the window appears. A
 * draw takes two steps: Buy asks whether a draw is possible, and the answer either sends the draw
 * at once or asks the player to accept the price first. History 0 holds the player's own prizes
 * and history 1 the world's, newest in front, with labels that are built when a list is laid out
 * and kept with their line. While the window is shown, its update function refreshes the countdown
 * to the next free draw.
 */
#include "gameui/welfare/MFPrizeDrawCenter.h"

#include <ctime>

#include "UI/CSystemMessageUI.h"
#include "UI/CWaitingUI.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIMarkup.h"
#include "UI/UIParts.h"
#include "UI/UIScrollView.h"
#include "UI/UIText.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "app/SceneInstance.h"
#include "app/Variant.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CHero.h"
#include "game/item/ItemCfg.h"
#include "game/sfx/ISFX.h"
#include "game/sfx/SFXModule.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/mail/CMailUI.h"
#include "gameui/main/CGameMainUI.h"
#include "gameui/mall/ShopUI.h"
#include "protocol/pk_player_social.h"
#include "protocol/pk_player_welfare.h"

using uiparts::part;

namespace {
constexpr const char* kMainLayout = "Clifford.ui";
constexpr const char* kRulesLayout = "CliffordInfo.ui";
constexpr int kPriceVariant = 10;
constexpr int kLastDrawVariant = 49;

int serverSeconds()
{
    GameScene* scene = GameScene::GetScene();
    return scene ? static_cast<int>(scene->getServerTimeStamp()) : 0;
}

// Text 1605 with the amount and the item id.
std::string prizeText(int amount, int itemId)
{
    std::string text = checkedFormat(::text(1605).c_str(), amount, itemId);
    if (text.size() > 127)
        text.resize(127);
    return text;
}

// Detaches the label from its list, then gives back the reference UpdateList took. The pointer is
// cleared so that a second call for the same line does nothing.
void releaseLabel(MFPrizeHistory& line)
{
    if (!line.m_label)
        return;
    if (line.m_label->getParent())
        line.m_label->removeFromParentAndCleanup(true);
    line.m_label->release();
    line.m_label = nullptr;
}
}  // namespace

// ---- MFPrizeDrawItem -----------------------------------------------------------------------

bool MFPrizeDrawItem::Init(unsigned int index, UI* window)
{
    // An unknown item or a null window makes the caller drop the prize. A window without the
    // matching cell still returns true below, so the prize stays in the list with a null m_cell.
    const ItemData* data = ItemCfg::instance()->findItemDataByID(int(m_itemId), "");
    if (!data || !window)
        return false;
    char name[32];
    // Cell names count from 1: index 0 is "item1".
    std::snprintf(name, sizeof name, "item%u", index + 1);
    UI* cell = window->findUI(name);
    if (!cell)
        return true;
    m_cell = cell;
    // The item id itself travels in the pointer argument, so nothing is allocated for the
    // callback; PrizeDrawSelect converts it back.
    cell->setEvent(TE_CLICK, PrizeDrawSelect, reinterpret_cast<void*>(uintptr_t(m_itemId)));
    cell->setImageByFullPath(shopui::iconPath(*data), false);
    cell->setSubImage(1, shopui::qualityFrame(data->quality));
    // Sized before init, which puts the animation at the element's centre.
    auto* anim = new QVUIAnimation();
    anim->setSize(cell->getWidth(), cell->getHeight());
    anim->init();
    anim->autorelease();
    anim->setType(7);
    m_anim = anim;
    anim->setVisible(m_highlight == 1);
    anim->setIgnoreTouch(true);
    anim->setAnimationInfo(0, 6, 8, 1.f, -1, 0, 1);
    // A sprite without that animation leaves the cell bare; one still loading
    // is fitted once its data has come.
    if (anim->fitToHost(cell, 8) || anim->fitPending())
        cell->addChild(anim);
    return true;
}

void MFPrizeDrawItem::PrizeDrawSelect(UI* cell, void* itemId)
{
    const int id = int(reinterpret_cast<uintptr_t>(itemId));
    if (cell && ItemCfg::instance()->findItemDataByID(id, ""))
        shopui::tipsBeside(id, cell);
}

// ---- MFPrizeHistory ------------------------------------------------------------------------

void MFPrizeHistory::GenerateMsg()
{
    // Widened into a local because localtime_r needs the address of a time_t, while m_time is an
    // int.
    const time_t when = m_time;
    tm local{};
    localtime_r(&when, &local);
    char stamp[64];
    // tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 prints as 2024-01.
    std::snprintf(stamp, sizeof stamp, "<O=4>[%04d-%02d-%02d %02d:%02d:%02d]</O>", local.tm_year + 1900,
                  local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    // Another player's name shows as written.
    const std::string name = m_name.empty() ? text(1606) : MarkupEscape(m_name);
    // The currency's name in UTF-8, as every text the labels draw.
    m_msg =
        checkedFormat("%s <C=255,0,0>%s\xE5\x85\x83\xE5\xAE\x9D</C> %s", stamp, name, prizeText(m_amount, m_itemId));
    if (m_msg.size() > 1023)
        m_msg.resize(1023);
}

// ---- MFPrizeDrawCenter ---------------------------------------------------------------------

MFPrizeDrawCenter* MFPrizeDrawCenter::ShareInstance() { return &Singleton<MFPrizeDrawCenter>::instance(); }

MFPrizeDrawCenter::~MFPrizeDrawCenter() { clearHistories(); }

// A line has no destructor that frees its label, so each label must be released before the deque
// is cleared; clearing alone would leak the references.
void MFPrizeDrawCenter::clearHistories()
{
    for (auto& history : m_history) {
        for (MFPrizeHistory& line : history)
            releaseLabel(line);
        history.clear();
    }
}

void MFPrizeDrawCenter::Init()
{
    m_mainUI = loadPanelWindow(kMainLayout, {.close = {.name = "CloseButton1", .fun = PrizeDrawBtnClose}});
    if (UI* main = m_mainUI) {
        // This per-frame callback is what drives UpdateTime and so the countdown.
        main->setUpdateFunc(MFPrizeUIUpdateFunc);
        const char* lists[2] = {"List", "List1"};
        for (int i = 0; i < 2; ++i) {
            m_lists[i] = part(main, lists[i]);
            if (auto* scroll = dynamic_cast<UIScrollView*>(m_lists[i]))
                scroll->SetScrollType(4);
        }
        m_picture = part(main, "Black");
        if (m_picture)
            m_picture->setImageByFullPath("Origin/CliffordTree.png", false);
        m_timeLabel = part(main, "Time");
        uiparts::bind(part(main, "CliffordRule"), TE_CLICK, PrizeDrawRule);
        uiparts::bind(part(main, "Button21"), TE_CLICK, PrizeDrawBtnBuy);
        uiparts::bind(part(main, "MyHistory"), TE_CLICK, PrizeDrawBtnMy);
        uiparts::bind(part(main, "WorldHistory"), TE_CLICK, PrizeDrawBtnWorld);
        // The mark takes no touches itself; ChooseUI1 below is the control that toggles it, and
        // its visibility is the option sent with a draw.
        if (UI* mark = part(main, "ChooseUI11"))
            mark->setIgnoreTouch(true);
        uiparts::bind(part(main, "ChooseUI1"), TE_TOUCH_DOWN, PrizeClickBtn);
        m_helpUI = loadPanelWindow(kRulesLayout,
                                   {.close = {.name = "btnQuit", .fun = PrizeOnHelpBtnUP, .sound = UI_EFFECT_BUTTON}});
        // Read here and kept for the price question, so a later change of the variant shows after
        // the next Init.
        m_price = Variant::instance().getWorldVariant(kPriceVariant);
    }
    SwitchPage(0);
    UpdateUI();
}

// Forgets the window pointers and what hangs on them: the items point at cells of the window, and
// the histories hold labels. Clearing m_infoLoaded makes the next opening ask the server again.
// The rule text is kept, so UpdateUI in a later Init can fill a new rules window at once.
void MFPrizeDrawCenter::UnInit()
{
    m_timeLabel = m_picture = m_mainUI = m_helpUI = nullptr;
    m_lists[0] = m_lists[1] = nullptr;
    m_infoLoaded = m_shown = m_msgBoxOpen = false;
    m_items.clear();
    clearHistories();
}

void MFPrizeDrawCenter::Show(bool open, bool askFirst)
{
    // The first opening shows just the waiting window. OnGS2U_LotteryInfo closes that and calls
    // Show(true, false), which passes this test and opens the panel.
    if (open && askFirst && !m_infoLoaded) {
        pk::U2GS_GetLotteryInfo request{};
        request.Send();
        CWaitingUI::instance()->Open();
        return;
    }
    if (open) {
        CGameMainUI::instance()->showMainShortBtnAnimation(eMainShortBtn_Lottery, false);
        m_shown = true;
        uiparts::openPanel(m_mainUI);
        return;
    }
    // Also stops the countdown updates and the prize animation, which both test this flag.
    m_shown = false;
    uiparts::closePanel(m_mainUI);
}

void MFPrizeDrawCenter::ShowHelper(bool open)
{
    if (open)
        uiparts::openPanel(m_helpUI);
    else
        uiparts::closePanel(m_helpUI);
}

void MFPrizeDrawCenter::SwitchPage(int page)
{
    if (page == 0 || page == 1) {
        if (UI* mine = part(m_mainUI, "MyHistory"))
            mine->setSelected(page == 0);
        if (UI* world = part(m_mainUI, "WorldHistory"))
            world->setSelected(page == 1);
    }
    // A page other than 0 or 1 matches neither list, so both are hidden while the buttons keep
    // their selection.
    for (int i = 0; i < 2; ++i)
        uiparts::show(m_lists[i], page == i);
}

void MFPrizeDrawCenter::UpdateUI()
{
    // Init calls this before the server has answered, when the rule text may still be empty; the
    // window then keeps the layout's own texts.
    if (m_ruleText.empty() || !m_helpUI)
        return;
    for (const char* name : {"dis1", "dis2", "dis3", "dis4"})
        uiparts::show(part(m_helpUI, name), false);
    if (UI* frame = part(m_helpUI, "FrameType21"))
        frame->setText(MarkupEscape(m_ruleText));  // the server's text, shown as written
}

void MFPrizeDrawCenter::UpdateList(int page)
{
    if (page != 0 && page != 1)
        return;
    UI* list = m_lists[page];
    if (!list)
        return;
    // The labels leave the list but survive, since each line holds its own reference, and they are
    // added again below without being rebuilt.
    list->removeAllChildrenWithCleanup(true);
    m_lastDrawTime = Variant::instance().getPlayerVariant(kLastDrawVariant);
    // Lines are stacked by lowering y by each label's height plus a gap of 10. In a list 400 high
    // y starts at 380, so two labels 20 high land at 350 and 320.
    float y = float(list->getHeight() - 20);
    for (MFPrizeHistory& line : m_history[page]) {
        if (!line.m_label) {
            UIText* label =
                UIText::initUITextWithString(line.m_msg, 0.f, eng::Size(float(list->getWidth() - 10), 0.f), 18, true);
            if (!label)
                continue;
            // This is the line's own reference, which releaseLabel gives back. Without it the
            // label could die when the list is emptied.
            label->retain();
            line.m_label = label;
        }
        y -= float(line.m_label->getHeight() + 10);
        line.m_label->setPosition(5.f, y);
        list->addChild(line.m_label);
    }
}

void MFPrizeDrawCenter::UpdateDeque(std::deque<MFPrizeHistory>& history, const MFPrizeHistory& line)
{
    // Makes room before the insertion: with 15 lines the oldest goes, leaving 14, and the new one
    // brings the count back to 15. Its label is released first because pop_back would lose the
    // pointer.
    if (history.size() > kMaxHistory - 1) {
        releaseLabel(history.back());
        history.pop_back();
    }
    history.push_front(line);
    // The copy may carry the label pointer of the source without a reference of its own; keeping
    // it would let two lines release one label.
    history.front().m_label = nullptr;  // a new line makes its own label
}

void MFPrizeDrawCenter::UpdateTime(float)
{
    if (!m_shown)
        return;
    // The order matters: the first call sets m_leftSeconds and the second formats it.
    CalculateTime();
    CalculateLeftTime();
    if (m_timeLabel && !m_leftTimeText.empty())
        m_timeLabel->setText(m_leftTimeText);
}

void MFPrizeDrawCenter::CalculateTime()
{
    // The server clock in whole seconds, as its calendar time would convert back.
    GameScene* scene = GameScene::GetScene();
    const long long now = scene ? static_cast<long long>(static_cast<time_t>(scene->getServerTimeStamp())) : 0;
    m_lastDrawTime = Variant::instance().getPlayerVariant(kLastDrawVariant);
    // A free draw comes 28800 seconds, or 8 hours, after the last one. With a last draw at 100000
    // and now at 110000, end is 128800 and 18800 seconds are left. The sum is made in long long so
    // that it cannot overflow an int.
    const long long end = static_cast<long long>(m_lastDrawTime) + kFreeDrawSeconds;
    m_leftSeconds = now > end ? 0 : end - now;
}

void MFPrizeDrawCenter::CalculateLeftTime()
{
    const long long s = m_leftSeconds;
    char text[100];
    // Parts are not padded with zeros: 18800 seconds give "5:13:20" and 3605 give "1:0:5".
    std::snprintf(text, sizeof text, "%d:%d:%d", int(s / 60 / 60), int((s / 60) % 60), int(s % 60));
    m_leftTimeText = text;
}

void MFPrizeDrawCenter::PlayAnimation(UI* cell)
{
    if (!cell)
        return;
    const eng::Point at = cell->getRealPos();
    AnimSFX* effect = AnimSFX::createLooping(6, 37, 1.f, eSFXLocation_SceneFrontUI, eLifeStyle_Timed);
    effect->SetFollowCamera(true);
    // Half the cell's size moves the origin from its corner to its centre: x 100 with width 80
    // gives 140.
    effect->SetOriginPosition(int(at.x) + cell->getWidth() / 2, int(at.y) + cell->getHeight() / 2);
    // With no module to hand the effect to, the reference from its creation is released here.
    if (SFXModule* scene = SceneInstance::instance().getSFXModule())
        scene->AddSFX(effect);
    else
        effect->release();
}

// Only asks the server whether a draw is possible. The draw itself is sent from
// OnGS2U_CheckLottery_Result or, after the price question, from onMsgBoxPrice.
void MFPrizeDrawCenter::Buy()
{
    pk::U2GS_CheckLottery request{};
    request.Send();
}

bool MFPrizeDrawCenter::isClickBtn() const
{
    // A missing mark counts as not ticked, so the draw goes out with option 0.
    UI* mark = part(m_mainUI, "ChooseUI11");
    return mark && mark->isVisible();
}

void MFPrizeDrawCenter::sendDraw()
{
    pk::U2GS_LotteryRequest request{};
    request.option = isClickBtn() ? 1 : 0;
    request.Send();
    // Stays open until OnGS2U_MyLotteryResult closes it.
    CWaitingUI::instance()->Open();
}

void MFPrizeDrawCenter::OnGS2U_LotteryInfo(pk::GS2U_LotteryInfo* msg)
{
    if (!msg)
        return;
    m_ruleText = msg->text;
    // The message replaces the board and both histories, so a repeated message does not double
    // them.
    m_items.clear();
    clearHistories();
    for (size_t i = 0; i < msg->prizes.size(); ++i) {
        const pk::NetLotteryItemData& prize = msg->prizes[i];
        MFPrizeDrawItem item;
        item.m_itemId = static_cast<unsigned int>(prize.itemDataId);
        item.m_value = prize.unused2;
        item.m_highlight = prize.highlight;
        // The cell follows the prize's place in the message, not in m_items, so a dropped prize
        // does not shift the later ones: index 2 is "item3" either way.
        if (item.Init(unsigned(i), m_mainUI))
            m_items.push_back(item);
    }
    // Each line goes in at the front, so the last entry of the message ends up on top, and of more
    // than 15 entries the last 15 remain. The world list below works the same way.
    for (const pk::NetMyPlayerLotteryData& own : msg->own) {
        MFPrizeHistory line;
        line.m_itemId = own.itemDataId;
        line.m_amount = own.value;
        line.m_time = own.time;
        line.GenerateMsg();
        UpdateDeque(m_history[0], line);
    }
    for (const pk::NetWorldLotteryData& world : msg->world) {
        MFPrizeHistory line;
        line.m_playerId = world.playerId;
        line.m_name = world.name;
        line.m_itemId = world.itemDataId;
        line.m_amount = world.value;
        line.m_time = world.time;
        line.GenerateMsg();
        UpdateDeque(m_history[1], line);
    }
    m_infoLoaded = true;
    CWaitingUI::instance()->Close();
    Show(true, false);
    UpdateUI();
    UpdateList(1);
    UpdateList(0);
}

void MFPrizeDrawCenter::OnGS2U_CheckLottery_Result(pk::GS2U_CheckLottery_Result* msg)
{
    if (!msg)
        return;
    // Result 0 draws without a question, result 1 asks the player to accept the price, and other
    // results do nothing.
    if (msg->result == 0) {
        sendDraw();
    } else if (msg->result == 1) {
        std::string body = checkedFormat(text(1607).c_str(), m_price);
        if (body.size() > 1023)
            body.resize(1023);
        MessageBoxUI::UIMessageBox(text(36), body, 3, onMsgBoxPrice, text(1608), text(660), nullptr, nullptr);
    }
}

void MFPrizeDrawCenter::OnGS2U_MyLotteryResult(pk::GS2U_MyLotteryResult* msg)
{
    // Closed before the null test so that the wait started by sendDraw ends for an empty message
    // too.
    CWaitingUI::instance()->Close();
    if (!msg)
        return;
    const int result = msg->result;
    // Offers to go to the mail, one box at a time. The flag is set only when a box is really
    // shown, because onMsgBoxMailPoint is what clears it; setting it for an empty text would block
    // later offers until UnInit.
    auto offerMail = [this](int textId) {
        const std::string body = text(textId);
        if (m_msgBoxOpen || body.empty())
            return;
        m_msgBoxOpen = true;
        shopui::askBox(body, onMsgBoxMailPoint);
    };
    // Results 0 and 1 both bring a prize and a history line; 1 also offers the mail.
    if (result == 0 || result == 1) {
        MFPrizeHistory line;
        line.m_itemId = msg->itemDataId;
        line.m_amount = msg->value;
        // The line is stamped with the server's clock at arrival, so it matches the times of lines
        // that come with the info message.
        line.m_time = serverSeconds();
        line.GenerateMsg();
        UpdateDeque(m_history[0], line);
        if (m_shown) {
            for (const MFPrizeDrawItem& item : m_items) {
                if (int(item.m_itemId) == msg->itemDataId) {
                    PlayAnimation(item.m_cell);
                    // When several cells hold the same item, the first one gets the effect.
                    break;
                }
            }
            UpdateList(0);
        }
        game::showTip(text(1606) + prizeText(msg->value, msg->itemDataId));
        if (result == 1)
            offerMail(1612);
    } else if (result >= -3 && result <= -1) {
        // Maps -1, -2 and -3 to texts 1609, 1610 and 1611.
        game::showTextTip(1609 + (-1 - result));
    } else if (result == -4) {
        offerMail(1613);
    }
}

void MFPrizeDrawCenter::OnGS2U_WorldLotteryResult(pk::GS2U_WorldLotteryResult* msg)
{
    if (!msg)
        return;
    const pk::NetWorldLotteryData& draw = msg->draw;
    MFPrizeHistory line;
    line.m_playerId = draw.playerId;
    line.m_name = draw.name;
    line.m_itemId = draw.itemDataId;
    line.m_amount = draw.value;
    line.m_time = draw.time;
    // The text must be made before UpdateDeque, which stores a copy of the line.
    line.GenerateMsg();
    UpdateDeque(m_history[1], line);
    if (m_shown)
        UpdateList(1);
    // Announced whether or not the window is shown. The name is escaped so that markup characters
    // in it show as plain text.
    CSystemMessageUI::instance()->addSysMsg(MarkupEscape(draw.name) + prizeText(draw.value, draw.itemDataId));
}

void MFPrizeDrawCenter::PrizeDrawRule(UI*, void*) { ShareInstance()->ShowHelper(true); }
void MFPrizeDrawCenter::PrizeOnHelpBtnUP(UI*, void*) { ShareInstance()->ShowHelper(false); }
void MFPrizeDrawCenter::PrizeDrawBtnClose(UI*, void*) { ShareInstance()->Show(false, true); }
void MFPrizeDrawCenter::PrizeDrawBtnBuy(UI*, void*) { ShareInstance()->Buy(); }
void MFPrizeDrawCenter::PrizeDrawBtnMy(UI*, void*) { ShareInstance()->SwitchPage(0); }
void MFPrizeDrawCenter::PrizeDrawBtnWorld(UI*, void*) { ShareInstance()->SwitchPage(1); }

void MFPrizeDrawCenter::PrizeClickBtn(UI*, void*)
{
    if (UI* mark = part(ShareInstance()->m_mainUI, "ChooseUI11"))
        mark->setVisible(!mark->isVisible());
}

void MFPrizeDrawCenter::onMsgBoxMailPoint(enMSG button, void*, void*)
{
    // Cleared for either answer, before the test; otherwise declining once would block later
    // offers.
    ShareInstance()->m_msgBoxOpen = false;
    if (button != MSG_YES)
        return;
    CHero* h = game::hero();
    if (!h)
        return;
    // With the flag set the mail window opens directly; otherwise the list is requested from the
    // server first.
    if (h->getMailListFlag()) {
        CMailUI::Instance()->Load();
        return;
    }
    pk::RequestMailList request{};
    request.heroId = h->getActorID();
    request.Send();
}

void MFPrizeDrawCenter::onMsgBoxPrice(enMSG button, void*, void*)
{
    if (button == MSG_YES)
        ShareInstance()->sendDraw();
}

bool MFPrizeUIUpdateFunc(UI*, float dt)
{
    MFPrizeDrawCenter::ShareInstance()->UpdateTime(dt);
    return false;
}

namespace {

// Registers UnInit for the Leaving phase, so window pointers and labels are dropped there without
// a call from the screens.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "MFPrizeDrawCenter::UnInit", [] { MFPrizeDrawCenter::ShareInstance()->UnInit(); }),
};

}  // namespace
