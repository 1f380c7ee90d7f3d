/*
 * Offers each touch in the game state to the direction pad and then to the skill wheel, and passes
 * two-finger distances on to CMainUIMove. A false from take means that neither wanted the touch.
 */
#include "gameui/main/HudTouchTakers.h"

#include "UI/UIManager.h"
#include "app/CoreSteps.h"
#include "app/GameScene.h"
#include "common/util/Singleton.h"
#include "gameui/main/CDirectHandleUI.h"
#include "gameui/main/CMainUIMove.h"
#include "gameui/shortcut/CShortPage.h"
#include "gameui/shortcut/CShortcut.h"

HudTouchTakers& HudTouchTakers::instance() { return Singleton<HudTouchTakers>::instance(); }

bool HudTouchTakers::take(Phase phase, eng::Touch* touch, eng::Event* event, bool& byPad)
{
    GameScene* scene = GameScene::GetScene();
    if (!scene || scene->getGameState() != GAME_STATE_GAME)
        return false;
    CDirectHandleUI* pad = CDirectHandleUI::instance();
    // A phase other than Began and Moved counts as the end of the touch.
    const bool padTook = phase == Phase::Began   ? pad->onTouchBegin(touch)
                         : phase == Phase::Moved ? pad->onTouchMoved(touch)
                                                 : pad->onTouchEnd(touch);
    if (padTook) {
        // Set on this path alone, so the caller can tell a touch of the pad from one of the wheel.
        byPad = true;
        return true;
    }
    CShortcut* wheel = CShortPage::instance()->getShortCut();
    if (!wheel)
        return false;
    if (phase == Phase::Began) {
        if (!wheel->isCanBegin(touch))
            return false;
        wheel->ccTouchBegan(touch, event);
        return true;
    }
    // Moves and ends reach the wheel only while it is in a touch it began; others are left to the
    // caller.
    if (!wheel->isBegining())
        return false;
    if (phase == Phase::Moved)
        wheel->ccTouchMoved(touch, event);
    else
        wheel->ccTouchEnded(touch, event);
    return true;
}

void HudTouchTakers::pinchBegan(float distance) { CMainUIMove::instance()->setStartDis(distance); }

void HudTouchTakers::pinchMoved(float distance) { CMainUIMove::instance()->setNonceDis(distance); }

bool HudTouchTakers::isSliding() { return CMainUIMove::instance()->isDrag(); }

void HudTouchTakers::endSlide() { CMainUIMove::instance()->endMove(0); }

namespace {

// Registers the one instance once the scene is made.
const core::Steps coreSteps{
    core::step(core::Phase::SceneMade, "UIManager::setTouchTakers",
               [] { UIManager::setTouchTakers(&HudTouchTakers::instance()); }),
};

}  // namespace
