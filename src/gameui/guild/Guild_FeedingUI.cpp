/*
 * Runs the guild beast window and the short success window after a boss fight. Opening or closing
 * the beast window asks the server for the beast's state; the reply is stored, joined with the
 * feed table's row for its level, passed on to the guild and boss windows, and drawn if the window
 * is visible. Button clicks become requests, partly after a yes/no box, and their replies update
 * the counts, show a tip and open or close windows. init must have found the windows before
 * replies can be drawn, and uninit drops the pointers so that they are looked up again.
 */
#include "gameui/guild/Guild_FeedingUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/map/Map.h"
#include "game/map/MapSettingCfg.h"
#include "game/sprite/Animation.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/guild/CGuildUI.h"
#include "gameui/guild/Guild.h"
#include "gameui/guild/GuildFightBossUI.h"
#include "protocol/pk_player_guild.h"

namespace {

constexpr const char* kWindow = "Guild_Feeding.ui";
constexpr const char* kResultWindow = "Guild_FightBossSuccess.ui";
constexpr const char* kBackPicture = "Origin/GuildImage.png";
constexpr const char* kSuccessPicture = "Origin/successful.png";
constexpr float kResultSeconds = 3.f;
// The order matters: a button's index becomes its tag, and indexes 3, 4 and 5 are the play, feed
// and challenge buttons throughout the class.
constexpr const char* kButtons[6] = {"Button21", "Button22", "Button23", "Button11", "Button12", "Button13"};
// A text-table text used as a format through the checked formatter.
std::string formatText(int id, int value)
{
    char buf[512];
    checkedFormatTo(buf, sizeof buf, text(id).c_str(), value);
    return buf;
}

// A yes/no box under the beast's title.
void ask(const std::string& body, MessageBoxFun answer)
{
    MessageBoxUI::UIMessageBox(text(1230), body, 3, answer, nullptr, nullptr);
}

// The kind is 1 for play, 2 for feed and 3 for challenge; the server's reply carries the same
// numbers in its kind.
void interact(int kind)
{
    pk::U2GS_requestGodAnimalInteraction request{};
    request.kind = static_cast<int8_t>(kind);
    request.Send();
}

std::string counted(const std::string& label, int times, int limit)
{
    return checkedFormat("%s\n(%d/%d)", label, times, limit);
}

}  // namespace

Guild_FeedingUI* Guild_FeedingUI::instance() { return initOnce(Singleton<Guild_FeedingUI>::instance()); }

void Guild_FeedingUI::init()
{
    UIManager* ui = UIManager::Instance();
    window = loadPanelWindow(kWindow, {.close = {.name = "TipsClose1", .fun = onGuildFeedingUICloseBtnUp}});
    for (int i = 0; i < 6; ++i) {
        buttons[i] = uiparts::part(window, kButtons[i]);
        if (buttons[i]) {
            buttons[i]->setEvent(TE_CLICK, onGuild_Feeding_Btns_up, nullptr);
            // The tag carries the index through the shared click handler to onBtnsClick.
            buttons[i]->setTag(i);
        }
    }
    // The captions are saved before the first refresh, because updateRemainCount replaces the
    // button text with caption plus count. Reading them back later would append a count to a
    // count.
    playLabel = buttons[3] ? buttons[3]->getText() : std::string();
    feedLabel = buttons[4] ? buttons[4]->getText() : std::string();
    challengeLabel = buttons[5] ? buttons[5]->getText() : std::string();
    numberLabel = uiparts::part(window, "Number");
    expBar = uiparts::part(window, "ExpNow1");
    nameLabel = uiparts::part(window, "MonsterName");
    // A clip of zero width keeps the bar empty until the first state arrives.
    if (expBar)
        expBar->SetClip(eng::Rect(0, 0, 0, float(expBar->getHeight())));
    // A window registered under the name is taken as it is.
    UI* found = ui->findUI(kResultWindow);
    resultWindow = found ? preparePanelWindow(found) : loadPanelWindow(kResultWindow);
    if (resultWindow) {
        resultTimer = kResultSeconds;
        resultShown = false;
        // The window's own update drives the countdown that closes it, through updateResultUI.
        resultWindow->setUpdateFunc(onUpdateFuncGFUI);
    }
    inited = true;
}

void Guild_FeedingUI::uninit()
{
    // With the flag down, the next instance call runs init again and finds or loads the windows
    // anew.
    inited = false;
    // A window built anew must not meet its forerunner's open state.
    for (UI* w : {window, resultWindow})
        if (w)
            CMainUIOpenCloseHandle::instance()->forgetPanel(w);
    window = resultWindow = numberLabel = expBar = nameLabel = nullptr;
    for (UI*& b : buttons)
        b = nullptr;
    Singleton<GuildFeedCfg>::instance().clearData();
    GuildFightBossUI::instance()->uninit();
}

void Guild_FeedingUI::show(bool open)
{
    if (!window)
        return;
    // Sent for closing as well as for opening. The window opens with the old values, and the reply
    // redraws it when it arrives.
    pk::U2GS_requestGetGuildGodAnimal request;
    request.Send();
    if (open) {
        CMainUIOpenCloseHandle::instance()->OpenUI(window);
        // Loaded ahead of setImage, which names the same picture, and paired with the unload in
        // the closing branch.
        ImageCenter::instance().LoadResource(kBackPicture);
        if (UI* back = window->findUI("GodBlack1"))
            back->setImage(kBackPicture, false);
    } else {
        // Released as it was loaded.
        ImageCenter::instance().UnLoadResource(kBackPicture);
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
    }
}

void Guild_FeedingUI::onBtnsClick(int tag)
{
    // Playing is sent at once, while feeding and challenging ask first and send from their answer
    // callbacks. The feed question names the contribution it concerns, taken from the current
    // table row. Tags 0 to 2 do nothing.
    switch (tag) {
    case 3: interact(1); break;
    case 4: ask(formatText(1881, feedData.contributeValue), onMessageBoxFeedNotice); break;
    case 5: ask(text(1897), onMessageBoxFightNotice); break;
    default: break;
    }
}

bool Guild_FeedingUI::isAllowToCallBoss() const
{
    CPlayer* h = game::heroPlayer();
    const GuildMemberData* me = h ? Guild::instance()->isHaveMemberByPlayerID(h->getActorID()) : nullptr;
    return me && me->rank != 0;
}

void Guild_FeedingUI::updateModel()
{
    if (!window)
        return;
    if (auto* view = window->find<QVUIAnimation>("Pet")) {
        // Levels up to 2 are drawn at scale 2.0, higher ones at 1.3.
        view->setAnimationInfo(model, 3, 0, level <= 2 ? 2.0f : 1.3f, -1, 0, 1);
        if (Animation* anim = view->getAnimation())
            anim->setAnim(0, 0, -1, 0);
    }
    if (nameLabel) {
        // Levels 1 to 4 map to texts 1900 to 1903, so level 3 gives 1902; a level outside that
        // range takes the first name.
        const int id = level >= 1 && level <= 4 ? 1899 + level : 1900;
        nameLabel->setText(text(id));
    }
    if (buttons[5])
        buttons[5]->setVisible(level > 1);
}

void Guild_FeedingUI::updateRemainCount()
{
    if (buttons[3])
        buttons[3]->setText(counted(playLabel, playTimes, playNum));
    if (buttons[4])
        buttons[4]->setText(counted(feedLabel, feedTimes, feedNum));
    if (buttons[5])
        buttons[5]->setText(counted(challengeLabel, challengeTimes, challengeNum));
    if (numberLabel)
        numberLabel->setText(checkedFormat("%d/%d", growth, feedData.growthValue));
    if (expBar) {
        // A row without a growth value draws an empty bar.
        const float part = feedData.growthValue > 0 ? float(growth) / float(feedData.growthValue) : 0.f;
        // The bar is cut from the right in proportion to the growth: 30 of 120 gives 0.25, so a
        // bar 200 wide shows its left 50.
        expBar->SetClip(eng::Rect(0, 0, part * float(expBar->getWidth()), float(expBar->getHeight())));
    }
}

void Guild_FeedingUI::updateMoney()
{
    if (UI* label = uiparts::part(window, "null41"))
        label->setText(checkedFormat("%d", money));
}

void Guild_FeedingUI::showResult(bool open)
{
    if (!resultWindow)
        return;
    GameScene* scene = GameScene::GetScene();
    const Map* map = scene ? scene->GetCurMap() : nullptr;
    const MapSettingData* setting = map ? map->getMapSettingData() : nullptr;
    // On a known map the call has an effect only if the map's setting id is 149 or 150; elsewhere
    // both opening and closing are turned down before any state changes. Without a current map the
    // call goes through.
    if (map && (!setting || (setting->id != 149 && setting->id != 150)))
        return;
    resultShown = open;
    if (open) {
        // Each opening starts the full three seconds again, so a second result prolongs a window
        // already shown.
        resultTimer = kResultSeconds;
        ImageCenter::instance().LoadResource(kSuccessPicture);
        if (UI* status = resultWindow->findUI("Staus"))
            status->setImageByFullPath(kSuccessPicture, true);
        CMainUIOpenCloseHandle::instance()->OpenUI(resultWindow);
    } else {
        ImageCenter::instance().UnLoadResource(kSuccessPicture);
        CMainUIOpenCloseHandle::instance()->CloseUI(resultWindow);
    }
    resultWindow->setVisible(open);
}

void Guild_FeedingUI::updateResultUI(float dt)
{
    if (!resultWindow || !resultShown)
        return;
    // The test comes before the subtraction, so the window closes on the update after the time has
    // run out: with 3 seconds and steps of 0.5, the sixth call reaches 0 and the seventh closes.
    if (resultTimer <= 0.f) {
        resultTimer = 0.f;
        // Cleared before the call, because showResult may return early on its map test; the
        // countdown then still ends instead of retrying at every update.
        resultShown = false;
        showResult(false);
    } else {
        resultTimer -= dt;
    }
}

// The level is stored before the table lookup that uses it, and the table row before the growth is
// capped by it. The values are kept even while the window is hidden, but a message is dropped
// whole when there is no window.
void Guild_FeedingUI::OnGS2U_guildGodAnimal(pk::GS2U_guildGodAnimal* msg)
{
    if (!window || !msg)
        return;
    challengeTimes = msg->challenges;
    feedTimes = msg->feedings;
    playTimes = msg->plays;
    growth = msg->growth;
    level = msg->level;
    money = msg->money;
    bossCD = float(msg->bossCooldown);
    fightRemain = float(msg->bossTimeLeft);
    feedData = GuildFeedCfg::instance()->getCfgData(level);
    model = feedData.model;
    // Surplus growth is cut so that neither the number nor the bar passes its end: 130 of 120 is
    // kept as 120.
    if (growth > feedData.growthValue)
        growth = feedData.growthValue;
    playNum = feedData.playNum;
    feedNum = feedData.feedNum;
    challengeNum = feedData.challengeNum;
    GuildFightBossUI::instance()->setCfgData(feedData, level, bossCD);
    CGuildUI* guild = CGuildUI::instance();
    guild->showMonsterPage(msg->bossFight != 0, model);
    guild->setFightRemainTime(fightRemain);
    guild->showTimeUI(msg->bossFight != 0);
    guild->setMyMoney(money);
    // A hidden window needs no drawing, since show asks for the state again when it opens.
    if (window->isVisible()) {
        updateModel();
        updateMoney();
        updateRemainCount();
    }
}

// Results 1, 2 and 3 confirm play, feed and challenge and bring the new count for that action.
// Negative results are refusals; for -1 and -3 the text also depends on the kind asked for. All
// but a confirmed challenge end in show(true), which requests fresh state and so redraws the
// window.
void Guild_FeedingUI::OnGS2U_resultGodAnimalInteraction(pk::GS2U_resultGodAnimalInteraction* msg)
{
    if (!msg)
        return;
    const int kind = msg->kind;
    switch (msg->result) {
    case 1:
        playTimes = msg->count;
        game::showTip(formatText(1877, feedData.playValue));
        break;
    case 2:
        feedTimes = msg->count;
        game::showTip(formatText(1882, feedData.feedValue));
        break;
    case 3:
        challengeTimes = msg->count;
        game::showTextTip(1875);
        show(false);
        CGuildUI::instance()->show(false);
        // Leaves before the show(true) at the end, which would reopen the window just closed.
        return;
    case -1:
        if (const int textId = textOfCode({{1, 1876}, {2, 1880}, {3, 1898}}, kind))
            game::showTextTip(textId);
        break;
    case -3: game::showTip(kind == 3 ? text(1883) : formatText(1884, feedData.contributeValue)); break;
    default:
        if (const int textId = textOfCode({{-2, 1878}, {-4, 1896}, {-5, 1899}}, msg->result))
            game::showTextTip(textId);
    }
    show(true);
}

void Guild_FeedingUI::OnGS2U_resultGodAnimalFightBoss(pk::GS2U_resultGodAnimalFightBoss* msg)
{
    if (!msg)
        return;
    // A code without an entry in the list shows no tip.
    if (const int textId = textOfCode({{1, 1885}, {-1, 1886}, {-2, 1887}, {-3, 1888}}, msg->result))
        game::showTextTip(textId);
    // Once the fight is called, the beast window gives way to the guild window.
    if (msg->result == 1) {
        show(false);
        CGuildUI::instance()->show(true);
    }
}

void Guild_FeedingUI::OnGS2U_resultEnterGodAnimalFightBossMap(pk::GS2U_resultEnterGodAnimalFightBossMap* msg)
{
    if (!msg)
        return;
    // Entry granted: both windows are closed to clear the view of the boss map. A refusal leaves
    // them open and shows its text.
    if (msg->result == 1) {
        CGuildUI::instance()->show(false);
        show(false);
    } else if (const int textId = textOfCode({{-1, 1886}, {-2, 1889}, {-5, 1890}}, msg->result)) {
        game::showTextTip(textId);
    }
}

void Guild_FeedingUI::OnGS2U_GodAnimalFightBossResult(pk::GS2U_GodAnimalFightBossResult* msg)
{
    // Only a won fight opens the success window; other results are passed over.
    if (msg && msg->result == 1)
        showResult(true);
}

void onGuild_Feeding_Btns_up(UI* ui, void*)
{
    if (ui)
        Guild_FeedingUI::instance()->onBtnsClick(ui->getTag());
}

void onGuildFeedingUICloseBtnUp(UI*, void*) { Guild_FeedingUI::instance()->show(false); }

void onMessageBoxFeedNotice(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        interact(2);
}

void onMessageBoxFightNotice(enMSG result, void*, void*)
{
    if (result == MSG_YES)
        interact(3);
}

void onFightBtnUp(UI*, void*) { ask(text(1892), onFightBtnConfirm); }

void onFightBtnConfirm(enMSG result, void*, void*)
{
    if (result != MSG_YES)
        return;
    // The request carries no data; the reply comes to OnGS2U_resultEnterGodAnimalFightBossMap.
    pk::U2GS_requestEnterAnimalFightBossMap request;
    request.Send();
}

bool onUpdateFuncGFUI(UI*, float dt)
{
    Guild_FeedingUI::instance()->updateResultUI(dt);
    return true;
}

namespace {

// Ties uninit to the Leaving phase, so the window pointers and table data are dropped there.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "Guild_FeedingUI::uninit", [] { Guild_FeedingUI::instance()->uninit(); }),
};

}  // namespace
