/*
 * Leads the player through binding a phone: init loads the window, wires its buttons and fills the
 * reward frames. requestCode checks the number, remembers it, sends it and starts a countdown,
 * which updateGetCodeTime lowers and which blocks further requests until it reaches 0. bind then
 * sends the typed code with the remembered number, and the result handlers show a tip and close
 * the window on success. init must have set regUI before show can open anything.
 */
#include "gameui/login/CBoundPhone.h"

#include "UI/CMainUIOpenCloseHandle.h"
#include "UI/PanelWindow.h"
#include "UI/UI.h"
#include "UI/UIData.h"
#include "UI/UIEditNew.h"
#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/tables/CText.h"
#include "common/tables/CodeText.h"
#include "common/tables/GlobalSetup.h"
#include "common/util/CheckedFormat.h"
#include "common/util/Singleton.h"
#include "game/HeroAndTips.h"
#include "game/item/ItemCfg.h"
#include "gameui/bag/ItemTipsUI.h"
#include "gameui/welfare/CGiftShortUI.h"
#include "protocol/pk_player_login.h"

namespace {

constexpr int kQualityIconSize = 64;
constexpr int kCountFontSize = 18;
constexpr int kCountAlignment = 66;

// Seconds of frame time towards the next second of the countdown.
float g_codeTimeAccumulator = 0.f;

// Passes a null window through as null, so the callers can ask for a field after unInit and test
// only the result.
UIEditNew* edit(UI* window, const char* name) { return window ? window->find<UIEditNew>(name) : nullptr; }

}  // namespace

// An empty string passes, since the loop finds nothing to reject; a caller that needs digits must
// check the length as well.
bool check_str(const char* s)
{
    if (!s)
        return false;
    for (; *s; ++s)
        if (*s < '0' || *s > '9')
            return false;
    return true;
}

CBoundPhone* CBoundPhone::instance() { return &Singleton<CBoundPhone>::instance(); }

int CBoundPhone::init()
{
    // A freshly loaded window starts without a wait, so the first code can be requested at once.
    getCodeTime = 0;
    thePhoneNumber.clear();
    UI* window =
        loadPanelWindow(kLayout, {.exclusive = true,
                                  .top = false,
                                  .close = {.name = "btnQuit", .fun = OnBtnRegMClose, .sound = UI_EFFECT_CLOSE}});
    if (!window)
        return 0;
    regUI = window;

    getCodeButton = window->findUI("Button11");
    if (getCodeButton) {
        getCodeButton->setEvent(TE_CLICK, OnBtnPlayerGetCodeButton, nullptr);
        getCodeButton->setUIEffectType(UIMusicEffect_Type(2));
        getCodeButton->setText(text(1009));
    }
    if (UIEditNew* phone = edit(window, "InputPhoneNumber")) {
        // The input limits only cap the length; a shorter number can still be typed, so
        // requestCode checks it again.
        phone->setOnlyNumber(true);
        phone->setMaxCharCount(int(kPhoneDigits));
    }
    if (UIEditNew* code = edit(window, "InputBox2"))
        code->setMaxCharCount(int(kCodeLength));
    if (UI* bindButton = window->findUI("Button12")) {
        bindButton->setEvent(TE_CLICK, OnBtnPlayerConfirmButton, nullptr);
        bindButton->setUIEffectType(UIMusicEffect_Type(2));
    }

    const GlobalSetup* constants = GlobalSetup::instance();
    rewards[0] = {constants->RewardId1, constants->amount1};
    rewards[1] = {constants->RewardId2, constants->amount2};
    rewards[2] = {constants->RewardId3, constants->amount3};
    rewards[3] = {constants->RewardId4, constants->amount4};

    // All frames are hidden first, and only those that receive a reward are shown again below.
    UI* frames[kRewards] = {};
    for (int i = 0; i < kRewards; ++i)
        if ((frames[i] = window->findUI(checkedFormat("FrameBase%d", i + 1))))
            frames[i]->setVisible(false);
    // Counts the rewards that have an item, not their places in the array, so gaps close up: with
    // items in rewards 0 and 2 only, FrameBase1 and FrameBase2 are filled. A frame missing from
    // the layout still uses up its turn.
    int next = 0;
    for (const Reward& reward : rewards) {
        if (reward.itemId == 0)
            continue;
        UI* frame = next < kRewards ? frames[next] : nullptr;
        ++next;
        if (!frame)
            continue;
        // The tag carries the item id to onPlayerClickItemIcon, which has no other link to the
        // reward.
        frame->setTag(reward.itemId);
        frame->setEvent(TE_CLICK, onPlayerClickItemIcon, nullptr);
        frame->setVisible(true);

        UIData data;
        data.m_type = UI_TYPE_DRAWABLE;
        data.m_width = kQualityIconSize;
        data.m_height = kQualityIconSize;
        data.m_strName = "EquipQualityIcon";
        data.m_strImage = "Null.png";
        UI* quality = data.createUI();
        if (!quality)
            continue;
        window->addChild(quality);
        // The icon is a child of the window and not of the frame, so its position starts from the
        // frame's. Half the difference in size centres it: a frame 100 wide and an icon 64 wide
        // give an offset of 18.
        quality->setPosition(frame->getPositionX() + float(frame->getWidth() - quality->getWidth()) / 2.f,
                             frame->getPositionY() + float(frame->getHeight() - quality->getHeight()) / 2.f);
        // Keeps the icon from taking the click that is meant for the frame.
        quality->setIgnoreTouch(true);
        // An item the table does not know yet shows its count alone.
        if (const ItemData* item = ItemCfg::instance()->findItemDataByID(reward.itemId, "")) {
            frame->setSubImage(1, "Icon/ItemIcon/" + item->iconPath);
            if (item->quality != 0)
                quality->setImageByFullPath(checkedFormat("UI/Res/ItemLevel%d.png", item->quality), false);
        }
        quality->setText(checkedFormat("%d", reward.count), kCountFontSize,
                         eng::Size(float(quality->getWidth()), float(quality->getHeight())), kCountAlignment, false);
    }
    return 1;
}

// The countdown keeps its value here; updateGetCodeTime goes on lowering it and skips the label
// while getCodeButton is null. The next init sets it to 0.
void CBoundPhone::unInit()
{
    regUI = nullptr;
    getCodeButton = nullptr;
    thePhoneNumber.clear();
    for (Reward& reward : rewards)
        reward = Reward();
}

void CBoundPhone::show()
{
    if (regUI)
        CMainUIOpenCloseHandle::instance()->OpenUI(regUI);
}

void CBoundPhone::showCountdown()
{
    if (getCodeButton)
        getCodeButton->setText(checkedFormat("%s(%d)", text(1010), getCodeTime));
}

void CBoundPhone::updateGetCodeTime(float dt)
{
    if (getCodeTime == 0)
        return;
    g_codeTimeAccumulator += dt;
    // At most one second is taken off per call and the surplus is dropped: with frames of 0.4 the
    // sum reaches 1.2 on the third call, the count goes down by one and the sum starts from 0.
    if (g_codeTimeAccumulator >= 1.f) {
        g_codeTimeAccumulator = 0.f;
        --getCodeTime;
    }
    // Also catches a negative value given to setGetCodeTime and brings it back to 0, the only
    // value at which requestCode works.
    if (getCodeTime < 1) {
        getCodeTime = 0;
        if (getCodeButton)
            getCodeButton->setText(text(1009));
    } else {
        showCountdown();
    }
}

void CBoundPhone::requestCode()
{
    if (getCodeTime != 0)
        return;
    UIEditNew* phone = edit(regUI, "InputPhoneNumber");
    const std::string number = phone ? phone->getText() : std::string();
    // The length test comes with the digit test because check_str alone would accept an empty
    // field.
    if (number.size() != kPhoneDigits || !check_str(number.c_str())) {
        game::showTextTip(1011);
        return;
    }
    // The wait starts whatever Send returns. The number is stored so that bind uses the one the
    // code was requested for, even if the field is edited afterwards.
    getCodeTime = kWaitSeconds;
    thePhoneNumber = number;
    pk::BoundPhoneRequestCodeRequest request;
    request.phone = number;
    if (GameScene* scene = GameScene::GetScene()) {
        request.loginServerId = scene->getLoginServerID();
        request.serverId = scene->getGameServerID();
    }
    request.Send();
    showCountdown();
}

void CBoundPhone::bind()
{
    UIEditNew* box = edit(regUI, "InputBox2");
    const std::string code = box ? box->getText() : std::string();
    if (code.empty()) {
        game::showTextTip(1012);
        return;
    }
    // Surplus or missing characters are refused here, before anything is sent; an empty field has
    // its own text above.
    if (code.size() != kCodeLength) {
        game::showTextTip(1021);
        return;
    }
    // Fails when no code has been requested since init or unInit emptied the number, unless
    // setThePhoneNumber supplied one.
    if (thePhoneNumber.size() != kPhoneDigits) {
        game::showTextTip(1013);
        return;
    }
    pk::BoundPhoneBoundCodeRequest request;
    request.phone = thePhoneNumber;
    request.code = code;
    request.Send();
}

void CBoundPhone::onRequestCodeResult(int result)
{
    // A textId of 0 shows no tip.
    if (const int textId = textOfCode({{1, 1014}, {2, 1015}, {3, 1016}}, result))
        game::showTextTip(textId);
}

void CBoundPhone::onBoundCodeResult(int result)
{
    UIEditNew* box = edit(regUI, "InputBox2");
    if (const int textId = textOfCode({{0, 1017}, {3, 1016}, {4, 1018}, {5, 1019}, {6, 1020}}, result))
        game::showTextTip(textId);
    // Success closes the window. Results 5 and 6 empty the code field for another try, while other
    // results leave the typed code in place.
    if (result == 0) {
        // The answer can arrive after unInit has cleared regUI.
        if (regUI)
            CMainUIOpenCloseHandle::instance()->CloseUI(regUI);
        CGiftShortUI::instance()->SetShortShowAnimation(2, 0, false);
    } else if ((result == 5 || result == 6) && box) {
        box->setText("");
    }
}

void OnBtnPlayerGetCodeButton(UI*, void*) { CBoundPhone::instance()->requestCode(); }

void OnBtnPlayerConfirmButton(UI*, void*) { CBoundPhone::instance()->bind(); }

void OnBtnRegMClose(UI*, void*)
{
    if (UI* window = CBoundPhone::instance()->getmRegUI())
        CMainUIOpenCloseHandle::instance()->CloseUI(window);
}

void onPlayerClickItemIcon(UI* ui, void*)
{
    if (!ui)
        return;
    // Works as a toggle: while the tips window is visible, a click on any reward sends item 0 and
    // an empty rectangle instead of the clicked item.
    UI* tips = UIManager::Instance()->findUI("Tips1.ui");
    if (!tips || !tips->isVisible())
        ItemTipsUI::instance()->setSelectedCell(ui->getTag(), ui->getGlobalRect());
    else
        ItemTipsUI::instance()->setSelectedCell(0, eng::Rect());
}

void pk::OnBoundPhoneRequestCodeResult(pk::BoundPhoneRequestCodeResult* msg)
{
    if (msg)
        CBoundPhone::instance()->onRequestCodeResult(msg->result);
}

void pk::OnBoundPhoneBoundCodeResult(pk::BoundPhoneBoundCodeResult* msg)
{
    if (msg)
        CBoundPhone::instance()->onBoundCodeResult(msg->result);
}

namespace {

// Drops the window pointers when the world is left, so that later calls find null.
const core::Steps coreSteps{
    core::step(core::Phase::Leaving, "CBoundPhone::unInit", [] { CBoundPhone::instance()->unInit(); }),
};

}  // namespace
