/*
 * Turns the number of monsters left, as told by the server, into a banner of kills against the
 * total. updateMonsterKill loads the banner when needed, shows or hides it and writes the figures
 * from today's schedule row, while the per-frame update hides it once the player is on another
 * map.
 */
#include "gameui/worldboss/woldBossMonsterKill.h"

#include "UI/UI.h"
#include "UI/UIManager.h"
#include "UI/UIParts.h"
#include "app/RootScene.h"
#include "common/util/CheckedFormat.h"
#include "game/actor/MonsterCfg.h"
#include "game/map/Map.h"
#include "game/sprite/QVUIAnimation.h"
#include "gameui/main/HudAnimation.h"
#include "gameui/worldboss/ActiveWorldBossJoinUI.h"

namespace {

constexpr const char* kWindow = "MassageBOSS.ui";
constexpr int kCoverAnimation = 8;

// The world boss's schedule, built when still empty: the count the server tells at the
// world entry comes before the join window's first frame would build it.
ActiveWorldBossJoinUI& schedule()
{
    ActiveWorldBossJoinUI& boss = ActiveWorldBossJoinUI::instance();
    boss.LoadUIifNotExist();
    return boss;
}

}  // namespace

UI* woldBossMonsterKill::getWindow() const { return UIManager::Instance()->findUI(kWindow); }

bool woldBossMonsterKill::Load()
{
    if (getWindow())
        return false;
    UI* window = UIManager::Instance()->loadUI(kWindow, false, 0);
    if (!window)
        return false;
    if (UI* cover = window->findUI("NPCCover11")) {
        // An animation of that name already in the layout is removed first, so that only the one
        // fitted to the cover remains.
        if (UI* old = window->findUI("FocusRectAnimation"))
            old->removeFromParentAndCleanup(true);
        QVUIAnimation* animation = createEffectAnimation("FocusRectAnimation", kCoverAnimation);
        animation->fitToHost(cover, kCoverAnimation);
        cover->addChild(animation);
    }
    return true;
}

void woldBossMonsterKill::Show(bool show)
{
    UI* window = getWindow();
    if (window)
        window->setVisible(show);
    const MonsterData* monster = MonsterCfg::instance()->getMonsterCfgData(schedule().getSmallMonsterID());
    // A monster missing from the table leaves the previous name in place.
    if (window && monster)
        if (UI* name = window->findUI("null1"))
            name->setText(monster->name);
}

void woldBossMonsterKill::update(float)
{
    Map* map = RootScene::GetMap();
    const int current = map ? map->getMapID() : 0;
    if (schedule().getTargetMap() != current)
        Show(false);
}

void woldBossMonsterKill::updateMonsterKill(int left)
{
    // The result is not used, because false covers both a banner already there and a failed load;
    // the window is looked up again below.
    Load();
    if (left < 1) {
        Show(false);
        return;
    }
    Show(true);
    const bossActiveCfg* row = schedule().getConfigToday();
    UI* window = getWindow();
    UI* number = uiparts::part(window, "Num");
    // The server counts down and the banner counts up: with 50 to kill and 12 left it reads 38/50.
    if (row && number)
        number->setText(checkedFormat("%d/%d", row->incnum1 - left, row->incnum1));
}
