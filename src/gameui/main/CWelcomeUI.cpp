/*
 * Builds the welcome dialog from its layout once, shows it again on later calls, and on the
 * continue click hides it and starts the automatic quest run for the hero's faction. load brings
 * in the picture and show(false) releases it. A hidden dialog is therefore reopened through load,
 * since show(true) changes nothing but visibility.
 */
#include "gameui/main/CWelcomeUI.h"

#include "BaseModule/ImageCenter/ImageCenter.h"
#include "UI/UI.h"
#include "UI/UIManager.h"
#include "app/RootScene.h"
#include "common/tables/CText.h"
#include "common/util/Singleton.h"
#include "engine/Director.h"
#include "game/HeroAndTips.h"
#include "game/actor/CPlayer.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/npc/CNPCMissionUI.h"

namespace {

constexpr int kWelcomeText = 654;
constexpr const char* kFocus = "FocusRectAnimation";
// The shared effect sprites: actor type 6, sprite 0, variant 1; the focus frame is animation 8.
constexpr int kEffectActorType = 6;
constexpr int kFocusAnim = 8;

// The pulsing frame over the button, fitted to it once the sprite knows its size.
UI* makeFocus(UI* button)
{
    auto* focus = new QVUIAnimation();
    // Gives up the creator's reference; the button that takes the frame as a child keeps it alive.
    focus->autorelease();
    focus->setName(kFocus);
    focus->setType(UI_TYPE_ANIMATION);
    focus->setSize(0, 0);
    // Decoration only: the tap belongs to the button under it.
    focus->setIgnoreTouch(true);
    focus->init();
    focus->setAnimationInfo(0, kEffectActorType, kFocusAnim, 1.f, -1, 0, 1);
    // Comes after setAnimationInfo, because the fit measures the animation chosen there.
    focus->fitToHost(button, kFocusAnim);
    return focus;
}

}  // namespace

CWelcomeUI* CWelcomeUI::instance() { return &Singleton<CWelcomeUI>::instance(); }

int CWelcomeUI::getWhichTask() const
{
    const CPlayer* hero = game::heroPlayer();
    // No hero gives 0, the same answer as a faction other than 0 and 1.
    if (!hero)
        return 0;
    switch (hero->getFaction()) {
    case 0: return 100;
    case 1: return 1;
    default: return 0;
    }
}

void CWelcomeUI::load()
{
    // Done before the window is looked up: hiding released the picture while the window itself
    // stayed, so an existing window needs it loaded again as well.
    ImageCenter::instance().LoadResource(kPicture);
    UIManager* manager = UIManager::Instance();
    if (UI* window = manager->findUI(kLayout)) {
        window->setVisible(true);
        return;
    }
    UI* window = manager->loadUI(kLayout, true, 0);
    if (!window)
        return;
    window->setMonopolizeTouch(true);
    const eng::Size win = eng::Director::getInstance()->getWinSize();
    window->setPosition(win.width / 2.f, win.height / 2.f);
    if (UI* text = window->findUI("Text"))
        text->setText(CText::Instance()->GetText(kWelcomeText), 0, 17);
    UI* button = window->findUI("BtnContinue");
    if (!button)
        return;
    button->setEvent(TE_CLICK, OnBtnWelcomeUIContinue, nullptr);
    button->setPlayEffect(true);
    button->setUIEffectType(UI_EFFECT_CLOSE);
    // A frame left from before is removed first, so that two do not pulse on one button.
    if (UI* old = button->findUI(kFocus))
        old->removeFromParentAndCleanup(true);
    button->addChild(makeFocus(button));
}

void CWelcomeUI::show(bool on)
{
    UI* window = UIManager::Instance()->findUI(kLayout);
    if (!on) {
        if (window)
            window->setVisible(false);
        ImageCenter::instance().UnLoadResource(kPicture);
        return;
    }
    if (window)
        window->setVisible(true);
}

void OnBtnWelcomeUIContinue(UI*, void*)
{
    CWelcomeUI* welcome = CWelcomeUI::instance();
    welcome->show(false);
    CNPCMissionUI::Instance()->dealTaskAutoRun(welcome->getWhichTask());
}
