/*
 * Runs the panel from which a guild boss is called. init() wires the buttons, the clock label and
 * the gift slots to free callback functions, which reach the panel again through instance().
 * show() asks for the beast's state, and setCfgData() stores the level and cool-down that
 * onBtnsClick() checks. A click that passes leads to a question box, and only a yes there sends
 * the fight request. The click callbacks learn what was hit from the widget itself: a button's tag
 * or a gift's user data.
 */
#include "gameui/guild/GuildFightBossUI.h"

#include <cstdint>

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIParts.h"
#include "common/tables/CText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Log.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/guild/Guild_FeedingUI.h"
#include "protocol/pk_player_guild.h"

namespace {

constexpr const char* kWindow = "Guild_FightBoss.ui";
constexpr const char* kButtons[3] = {"Button21", "Button22", "Button23"};
// Holds the place of the cool-down until setCfgData() brings the real one. Being above 0, it makes
// onBtnsClick() refuse the call; on the clock it reads 277:46:39.
constexpr float kUnknownCD = 999999.f;

// An icon file name stays inside the icon folder: no separator, no "..".
bool plainFileName(const std::string& name)
{
    return name.find('/') == std::string::npos && name.find('\\') == std::string::npos &&
           name.find("..") == std::string::npos;
}

}  // namespace

GuildFightBossUI* GuildFightBossUI::instance() { return initOnce(Singleton<GuildFightBossUI>::instance()); }

void GuildFightBossUI::init()
{
    if (inited)
        return;
    bossCD = kUnknownCD;
    window = loadPanelWindow(kWindow, {.close = {.name = "TipsClose1", .fun = onGFBUCloseBtnUp}});
    if (window)
        window->setUpdateFunc(onUpdateFunc);
    for (int i = 0; i < 3; ++i) {
        callButtons[i] = uiparts::part(window, kButtons[i]);
        if (callButtons[i]) {
            callButtons[i]->setEvent(TE_CLICK, onGFBU_Btns_up, nullptr);
            // One handler serves all three buttons, so the tag is how onBtnsClick() tells them
            // apart.
            callButtons[i]->setTag(i);
        }
    }
    if (UI* dis = uiparts::part(window, "Dis")) {
        // Copied out first, as the next call empties the label.
        const std::string kept = dis->getText();
        dis->setText("");
        dis->setText(kept, 20, 34);
    }
    cdLabel = uiparts::part(window, "8CD_Number");
    initRewardUI();
    inited = true;
}

void GuildFightBossUI::uninit()
{
    // Widgets are only forgotten here, not destroyed. The window goes to forgetPanel() before its
    // pointer is nulled. level, calledLevel and feedData keep their values, while the next init()
    // sets the cool-down back to unknown.
    inited = false;
    // A panel built anew must not meet its forerunner's open state.
    if (window)
        CMainUIOpenCloseHandle::instance()->forgetPanel(window);
    window = cdLabel = nullptr;
    for (UI*& b : callButtons)
        b = nullptr;
    for (UI*& g : gifts)
        g = nullptr;
    for (UI*& g : giftIcons)
        g = nullptr;
}

void GuildFightBossUI::initRewardUI()
{
    for (int i = 0; i < kGifts; ++i) {
        giftIcons[i] = nullptr;
        gifts[i] = uiparts::part(window, checkedFormat("gift%d", i + 1));
        if (!gifts[i])
            continue;
        gifts[i]->setEvent(TE_CLICK, OnGFAwardItemChick, nullptr);
        // Null reads back as item 0, so a slot that gets no item below takes the no-item branch of
        // OnGFAwardItemChick().
        gifts[i]->setUserData(nullptr);
        UIData d;
        d.m_width = 64;
        d.m_height = 64;
        d.m_align = 4;
        UI* icon = d.createUI();
        // Lets a tap on the picture reach the gift slot beneath, which holds the click handler.
        icon->setIgnoreTouch(true);
        icon->setPosition(4.f, 4.f);
        gifts[i]->addChild(icon);
        giftIcons[i] = icon;
    }
    const std::vector<int32_t>& column = GuildFeedCfg::instance()->getGiftItems();
    int slot = 0;
    for (size_t row = 0; row < column.size() && slot < kGifts; ++row) {
        const int item = column[row];
        if (item == 0)
            continue;
        // Zero entries use up no slot: a column of 0, 501, 502 puts 501 in gift1 and 502 in gift2.
        // The slot is taken before the checks below, so an entry that fails one leaves its slot
        // blank and later items do not move up.
        const int at = slot++;
        UI* gift = gifts[at];
        if (!gift || row >= kGifts)
            continue;
        const ItemData* data = ItemCfg::instance()->findItemDataByID(item, "");
        if (!data)
            continue;
        if (!plainFileName(data->iconPath)) {
            Log::GetInstance()->error_out("guild boss gift %d: icon name \"%s\" refused", item, data->iconPath.c_str());
            continue;
        }
        if (UI* icon = giftIcons[at])
            icon->setImageByFullPath(checkedFormat("Icon/ItemIcon/%s", data->iconPath), false);
        gift->setSubImage(1,
                          data->quality != 0 ? checkedFormat("UI/Res/ItemLevel%d.png", data->quality) : std::string());
        // The item id rides in the user data, as the click reads it back.
        gift->setUserData(reinterpret_cast<void*>(static_cast<intptr_t>(item)));
    }
}

void GuildFightBossUI::setCfgData(const GuildFeedData& row, int beastLevel, float cd)
{
    feedData = row;
    level = beastLevel;
    bossCD = cd;
}

void GuildFightBossUI::show(bool open)
{
    if (!window)
        return;
    // Sent on closing as well as on opening; without a window nothing goes out.
    pk::U2GS_requestGetGuildGodAnimal request;
    request.Send();
    if (open)
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
    else
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

std::string GuildFightBossUI::clockText(float seconds)
{
    // Fractions are dropped and negatives count as 0. 3725 gives 01:02:05, and hours do not wrap
    // at 24, so 90000 gives 25:00:00.
    const int s = seconds > 0.f ? int(seconds) : 0;
    return checkedFormat("%0.2d:%0.2d:%0.2d", s / 3600, (s % 3600) / 60, s % 60);
}

void GuildFightBossUI::updateCDTime(float dt)
{
    if (!cdLabel)
        return;
    if (bossCD <= 0.f)
        bossCD = 0.f;
    // Drawn before the frame's time is taken off, so bossCD can dip below 0 between frames. The
    // next call lifts it back to 0, and onBtnsClick() treats both alike.
    cdLabel->setText(clockText(bossCD));
    bossCD -= dt;
}

void GuildFightBossUI::onBtnsClick(int tag)
{
    if (bossCD > 0.f) {
        game::showTextTip(1887);
        return;
    }
    if (!Guild_FeedingUI::instance()->isAllowToCallBoss()) {
        game::showTextTip(1904);
        return;
    }
    if (level == 1) {
        game::showTextTip(1896);
        return;
    }
    // The boss level is the tag plus 2: tag 1 needs level 3, so a beast of level 2 is turned away
    // here.
    if (level < tag + 2) {
        game::showTextTip(1907);
        return;
    }
    static const int bossNames[3] = {1893, 1894, 1895};
    if (tag < 0 || tag > 2)
        return;
    const std::string question = checkedFormat(text(1891).c_str(), text(bossNames[tag]));
    // Kept in a member and not in a local, because the box is given its address and the callback
    // may read it after this function has returned.
    calledLevel = tag + 2;
    MessageBoxUI::UIMessageBox(text(1230), question, 3, onMessageBoxBossCallNotice, nullptr, &calledLevel);
}

void onGFBU_Btns_up(UI* ui, void*)
{
    if (ui)
        GuildFightBossUI::instance()->onBtnsClick(ui->getTag());
}

void onGFBUCloseBtnUp(UI*, void*) { GuildFightBossUI::instance()->show(false); }

void OnGFAwardItemChick(UI* ui, void*)
{
    const int item = ui ? int(reinterpret_cast<intptr_t>(ui->getUserData())) : 0;
    if (item == 0) {
        ItemTipsUI::instance()->setSelectedCell(nullptr, false);
        return;
    }
    const eng::Rect rect(ui->getRealPos(), eng::Size(float(ui->getWidth()), float(ui->getHeight())));
    ItemTipsUI::instance()->setSelectedCell(item, rect);
}

bool onUpdateFunc(UI*, float dt)
{
    GuildFightBossUI::instance()->updateCDTime(dt);
    return true;
}

void onMessageBoxBossCallNotice(enMSG answer, void*, void* level)
{
    if (answer != MSG_YES || !level)
        return;
    // calledLevel is 2 to 4 here, so the narrowing to int8_t loses nothing. A level without a
    // table row yields an all-zero row and thus boss id 0.
    const int n = *static_cast<const int*>(level);
    pk::U2GS_requestGodAnimalFightBoss request{};
    request.level = static_cast<int8_t>(n);
    request.bossId = GuildFeedCfg::instance()->getCfgData(n).teambossID;
    request.Send();
}
